/*
 * Chops in time with the band system's item tick and shows one knife per working lane. While
 * enabled it listens to addItemAction for the chop, and to two events that make it read the
 * working band count again. A chop is a tween sequence on the handle, ending in pressAction.
 * AdjustCurrencySize stands apart from this and only places and scales the knives for a lane
 * width.
 */
#include "src/production/SliceMachine.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/framework/events/EventManager.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineData.h"
#include "src/production/MachineEvents.h"

namespace presswork {

BandSystem* SliceMachine::Bands() { return Vantor::GetSystem(_bandSystem); }

void SliceMachine::OnEnable() {
  OpenSliceKnifes();
  // The token doubles as a "connected" flag: a non-zero value stops a second connection, which
  // would start two chops per tick.
  if (BandSystem* bands = Bands())
    if (tickToken_ == 0) tickToken_ = bands->addItemAction.Connect([this] { PlaySinglePressAnimation(); });
  EventManager::RegisterHandler(this, &SliceMachine::OnBandEnabled);
  EventManager::RegisterHandler(this, &SliceMachine::OnPrintMachineUnlocked);
}

void SliceMachine::OnDisable() {
  // Uses the stored reference instead of Bands(), so that disabling does not look the system up
  // again.
  if (BandSystem* bands = _bandSystem.Get()) bands->addItemAction.Disconnect(tickToken_);
  tickToken_ = 0;
  EventManager::UnregisterHandler(this, &SliceMachine::OnBandEnabled);
  EventManager::UnregisterHandler(this, &SliceMachine::OnPrintMachineUnlocked);
  // The engine may already be gone at shutdown. The id given to the sequence in
  // PlaySinglePressAnimation is what lets this stop a half-done chop.
  if (engine::Engine::Exists()) engine::Engine::Get().Tweens().KillById(*this);
}

// Only switches knives on; a lower count leaves the ones already shown as they are. Without a band
// system the count is 1, and the size check allows for fewer knives than bands.
void SliceMachine::OpenSliceKnifes() {
  BandSystem* bands = Bands();
  moneyRollCount = bands ? bands->MoneyRollCount : 1;
  for (int32_t i = 0; i < moneyRollCount && i < static_cast<int32_t>(links_.sliceKnives.size()); ++i)
    if (Slicer* knife = links_.sliceKnives[static_cast<size_t>(i)]) knife->GetSceneObject().SetActive(true);
}

void SliceMachine::PlaySinglePressAnimation() {
  BandSystem* bands = Bands();
  halfDuration = (bands ? bands->CurrentMoneyFlowDuration() : 0.4f) * 0.5f;
  if (frequency % 2 == 0 || !links_.handle) return;
  // Each stroke takes half the flow duration times frequency: the 0.4 s fallback with frequency 1
  // gives 0.2 s up and 0.2 s down.
  const float move = halfDuration * static_cast<float>(frequency);
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  engine::Transform& head = *links_.handle;
  head.SetLocalPosition(links_.handleDownPos);
  engine::Sequence chop = tweens.MakeSequence();
  chop.SetId(*this);
  chop.Append(tweens.LocalMove(head, links_.handleUpPos, move).SetEase(links_.upEase));
  chop.Append(tweens.LocalMove(head, links_.handleDownPos, move).SetEase(links_.downEase));
  // The callback runs later, so it holds a reference that it checks rather than a bare this.
  chop.AppendCallback([self = engine::Ref<SliceMachine>(this)] {
    if (SliceMachine* machine = self.Get()) machine->InvokePressAction();
  });
}

void SliceMachine::AdjustCurrencySize(float widthLength) {
  for (size_t i = 0; i < links_.sliceKnives.size(); ++i) {
    Slicer* knife = links_.sliceKnives[i];
    if (!knife) continue;
    engine::Transform& t = knife->GetTransform();
    const int32_t lane = static_cast<int32_t>(i);
    engine::Vector3 p = t.LocalPosition();
    // At width 3, lane 1 lands at 1.59 + 3 = 4.59.
    p.x = widthLength * 0.53f + static_cast<float>(lane) * widthLength;
    // The gold knife keeps its own scale, so it moves by half the difference from a width of 2: at
    // width 3 that is -0.5.
    if (lane == kGoldLane) p.x += (2 - widthLength) * 0.5f;
    t.SetLocalPosition(p);
    if (lane != kGoldLane) {
      engine::Vector3 s = t.LocalScale();
      s.x = widthLength * 0.5f;
      t.SetLocalScale(s);
    }
  }
}

}  // namespace presswork
