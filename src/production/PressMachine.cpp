/*
 * Turns the production tick into presses and keeps a machine's level, frequency and print machines
 * in step with its table. SetUpgradeData supplies the table and loads the level, which together
 * with the oil upgrade gives the frequency. Each tick from the band system then reaches
 * PlaySinglePressAnimation, which starts a timeline every frequency ticks, and that timeline calls
 * InvokePressAction. Timelines and rest moves carry this object as their id, so a changed
 * frequency, a speed offer or a disable can stop them together.
 */
#include "src/production/PressMachine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/save/Saver.h"
#include "src/production/OfferEvents.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineEvents.h"
#include "src/production/PrintMachine.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {

namespace {
constexpr float kRestMoveSeconds = 0.5f;
constexpr const char* kLevelKey = "UpgradeLevel";
}  // namespace

BandSystem* PressMachine::Bands() { return Vantor::GetSystem(_bandSystem); }

MenuUpgradeSystem* PressMachine::MenuUpgrades() { return Vantor::GetSystem(_menuUpgradeSystem); }

Saver* PressMachine::GetSaver() {
  if (!saver_) saver_ = GetSceneObject().GetComponent<Saver>();
  return saver_.Get();
}

// Derives the ticks per press from the level and the oil upgrade, whose value is cut to a whole
// number. A table frequency of 5 with oil 2 gives 3; with oil 4 the difference is 1, and anything
// lower also becomes 1. The result is thus never 0, which the modulo in PlaySinglePressAnimation
// relies on.
void PressMachine::SetCurrentUpgradeLevel(int32_t value) {
  // The level is one the table holds, whatever a damaged save said.
  if (pressMachineData) value = std::clamp(value, 0, std::max(pressMachineData->MaxLevel(), 0));
  _currentUpgradeLevel = value;
  MenuUpgradeSystem* menu = MenuUpgrades();
  const int32_t increase = menu ? static_cast<int32_t>(menu->BetterMachineOil_Value()) : 0;
  const int32_t base = pressMachineData ? pressMachineData->Frequency(value) : 1;
  const int32_t difference = base - increase;
  // Oil never makes a press machine faster than one press per tick.
  frequency = difference < 2 ? 1 : difference;
}

int32_t PressMachine::GetLevelSaveValue() {
  Saver* saver = GetSaver();
  return saver ? saver->GetValue<int32_t>(kLevelKey, 0) : _currentUpgradeLevel;
}

void PressMachine::LoadUpgradeData() {
  SetCurrentUpgradeLevel(GetLevelSaveValue());
  SetPressAnimation();
}

// The level goes through the save and is read back by LoadUpgradeData, so the clamp and the
// frequency are applied the same way as on a load. Without a Saver the field itself holds the
// level.
void PressMachine::SetLevel(int32_t dataLevel) {
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, dataLevel);
  else _currentUpgradeLevel = dataLevel;
  LoadUpgradeData();
}

// Keeps a pointer to the table, so the table must outlive its use here. It is set before
// LoadUpgradeData because the clamp and the frequency both read it.
void PressMachine::SetUpgradeData(const PressMachineData& data, int32_t index) {
  pressMachineData = &data;
  machineIndex = index;
  SetUpgradeButtonData();
  for (size_t i = 0; i < links_.printMachines.size(); ++i)
    if (PrintMachine* print = links_.printMachines[i]) print->SetUpgradeData(data.PrintMachine(static_cast<int32_t>(i)));
  LoadUpgradeData();
  SetPrintMachineIndexes();
}

// Stops the running cycle and eases the head to where the next one begins: down for an odd
// frequency, up for an even one. The frequency must therefore be current before this is called.
void PressMachine::SetPressAnimation() {
  if (!links_.handle) return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  tweens.KillById(*this);
  const engine::Vector3 rest = frequency % 2 != 0 ? links_.handleDownPos : links_.handleUpPos;
  tweens.LocalMove(*links_.handle, rest, kRestMoveSeconds).SetEase(engine::Ease::Linear).SetId(*this);
}

void PressMachine::PlaySinglePressAnimation() {
  // A new frequency restarts the count, so a fresh cycle begins on this very tick instead of
  // waiting for a multiple of the new value.
  if (frequency != previousFrequency) {
    previousFrequency = frequency;
    counter = 0;
  }
  BandSystem* bands = Bands();
  halfDuration = (bands ? bands->CurrentMoneyFlowDuration() : 0.4f) * 0.5f;
  if (counter % frequency == 0) {
    // One stroke lasts half the cycle. With a tick of 0.4 s and frequency 3 it takes 0.6 s, and
    // two strokes fill the 1.2 s of three ticks.
    const float move = halfDuration * static_cast<float>(frequency);
    engine::TweenManager& tweens = engine::Engine::Get().Tweens();
    // The previous cycle is not stopped: it may still owe its press for this very tick.
    engine::Sequence press = tweens.MakeSequence();
    press.SetId(*this);
    auto fire = [self = engine::Ref<PressMachine>(this)] {
      if (PressMachine* machine = self.Get()) machine->InvokePressAction();
    };
    if (links_.handle) {
      engine::Transform& head = *links_.handle;
      // Both orders make the press land on a whole tick. An odd cycle presses at its end, after 3
      // ticks for frequency 3, since its middle would fall at 1.5. An even one presses in the
      // middle, after 2 ticks for frequency 4, and then lifts again.
      if (frequency % 2 != 0) {
        head.SetLocalPosition(links_.handleDownPos);
        press.Append(tweens.LocalMove(head, links_.handleUpPos, move).SetEase(links_.upEase));
        press.Append(tweens.LocalMove(head, links_.handleDownPos, move).SetEase(links_.downEase));
        press.AppendCallback(fire);
      } else {
        head.SetLocalPosition(links_.handleUpPos);
        press.Append(tweens.LocalMove(head, links_.handleDownPos, move).SetEase(links_.downEase));
        press.AppendCallback(fire);
        press.Append(tweens.LocalMove(head, links_.handleUpPos, move).SetEase(links_.upEase));
      }
    } else {
      // Without a head the press keeps its rhythm on an empty timeline.
      press.AppendInterval(frequency % 2 != 0 ? 2 * move : move);
      press.AppendCallback(fire);
      if (frequency % 2 == 0) press.AppendInterval(move);
    }
  }
  ++counter;
}

void PressMachine::UpdatePrintMachineUnlockButtons() {
  BandSystem* bands = Bands();
  const int32_t working = bands ? bands->MoneyRollCount : 1;
  // Only lanes below the roll count are offered, so 3 rolls offer lanes 0 to 2. Without a band
  // system just lane 0 is.
  for (int32_t lane = 0; lane < static_cast<int32_t>(links_.printMachines.size()) && lane < working; ++lane)
    if (PrintMachine* print = links_.printMachines[static_cast<size_t>(lane)]) OfferPrintMachine(*print);
}

void PressMachine::ClearAllUpgradeSavesAndIndexes() {
  // Resets the stored level only; the frequency in use follows when the level is next loaded, as
  // SetUpgradeData does.
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, 0);
  ClearUpgradeButtonLevel();
  for (PrintMachine* print : links_.printMachines)
    if (print) print->TurnActiveCurrency();
}

void PressMachine::SetPrintmachineSizeChanges(float width, float height, CurrencyType type) {
  for (size_t i = 0; i < links_.printMachines.size(); ++i)
    if (PrintMachine* print = links_.printMachines[i])
      print->SetActiveCurrencySizes(width, height, static_cast<int32_t>(i), type);
}

void PressMachine::OnEnable() {
  UpdatePrintMachineUnlockButtons();
  // A nonzero token means already connected. A second connection would advance the counter twice
  // per tick.
  if (BandSystem* bands = Bands())
    if (tickToken_ == 0) tickToken_ = bands->addItemAction.Connect([this] { PlaySinglePressAnimation(); });
  EventManager::RegisterHandler(this, &PressMachine::OnBandEnabled);
  EventManager::RegisterHandler(this, &PressMachine::OnPrintMachineUnlocked);
  EventManager::RegisterHandler(this, &PressMachine::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &PressMachine::OnBetterMachineOilUpgrade);
}

void PressMachine::OnDisable() {
  if (BandSystem* bands = _bandSystem.Get()) bands->addItemAction.Disconnect(tickToken_);
  tickToken_ = 0;
  EventManager::UnregisterHandler(this, &PressMachine::OnBandEnabled);
  EventManager::UnregisterHandler(this, &PressMachine::OnPrintMachineUnlocked);
  EventManager::UnregisterHandler(this, &PressMachine::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &PressMachine::OnBetterMachineOilUpgrade);
  // Drops pending timelines too, so a disabled machine does not press later from a cycle it had
  // begun.
  if (engine::Engine::Exists()) engine::Engine::Get().Tweens().KillById(*this);
}

void PressMachine::OnBandEnabled(BandEnabledEvent&) { UpdatePrintMachineUnlockButtons(); }
void PressMachine::OnPrintMachineUnlocked(PrintMachineUnlockedEvent&) { UpdatePrintMachineUnlockButtons(); }
void PressMachine::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) { SetPressAnimation(); }

void PressMachine::OnBetterMachineOilUpgrade(BetterMachineOilUpgradeEvent&) {
  // Setting the same level again recomputes the frequency with the new oil value. A step from 4 to
  // 3 also changes the rest position from up to down, hence the rest move after it.
  SetCurrentUpgradeLevel(_currentUpgradeLevel);
  SetPressAnimation();
}

void PressMachineRenderer::SetPressMachineMesh(const engine::Template& look) {
  // The old look is destroyed before its successor is made, so repeated calls do not stack meshes.
  // Without a mesh parent the new look hangs under this object's own transform.
  if (engine::SceneObject* previous = current_.Get()) engine::Destroy(*previous);
  current_ = &engine::Instantiate(look, meshParentTransform ? meshParentTransform : &GetTransform());
}

}  // namespace presswork
