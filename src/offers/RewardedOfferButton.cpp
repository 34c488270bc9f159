/*
 * Takes an offer button from waiting, through a timed boost, and back to being clickable.
 * StartEnabling marks the offer as made and starts a routine that waits for the unlock condition
 * and then a delay. A click requests an advert, and its completion, like a claimed pop-up, starts
 * a run that Update counts down. FinishRun ends the boost, saves a longer duration for the next
 * one and enables the button again. The speed and income classes supply the boost's on and off
 * events and listen for their pop-ups, while running_ keeps those events paired.
 */
#include "src/offers/RewardedOfferButton.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/display/RewardedRequest.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/save/Saver.h"
#include "src/offers/OfferPopUpEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/OfferEvents.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

RewardedOfferButton::RewardedOfferButton(RewardedOfferButtonParts parts, std::string durationKey,
                                         std::string firstEnableKey)
    : secondText(parts.secondText),
      disableImage(parts.disableImage),
      doubleText(parts.doubleText),
      fillDisableImage(parts.fillDisableImage),
      group_(parts.group),
      offerDurationValueKey(std::move(durationKey)),
      offerFirstEnableValueKey(std::move(firstEnableKey)) {}

// The step is added first, then capped at the longest duration, and the outer max lifts short
// results. After a 20 second free run the next duration is 20 plus the step, but never below
// kFirstDuration.
float RewardedOfferButton::NextDuration(float d) {
  return std::max(kFirstDuration, std::min(d + kDurationStep, kLongestDuration));
}

// Looked up on first use and then kept. It can be null, in which case durations fall back to
// kFirstDuration and nothing is saved.
Saver* RewardedOfferButton::GetSaver() {
  if (!_saver) _saver = GetComponent<Saver>();
  return _saver.Get();
}

RemoteConfigurationSystem* RewardedOfferButton::RemoteConfiguration() {
  return Vantor::GetSystem(_remoteConfigurationSystem);
}

MachineSystem* RewardedOfferButton::Machines() { return Vantor::GetSystem(_machineSystem); }

bool RewardedOfferButton::RewardedReady() {
  const FrameworkSystem* framework = Vantor::GetSystem(_frameworkSystem);
  return framework && framework->IsRewardedReady();
}

void RewardedOfferButton::OnEnable() {
  SetSecondInfoText();
  DisableButton();
  // OnDisable clears both running_ and offered_, so a button that is enabled again stays hidden
  // until StartEnabling is called once more.
  ShowButton(running_ || (offered_ && RewardedReady()));
}

void RewardedOfferButton::OnDisable() {
  // Put away mid-run (the interface torn down), the offer ends with it rather than running on
  // unseen and unended.
  if (running_) {
    running_ = false;
    DisableOfferEvent();
  }
  enabling_ = {};
  offered_ = false;
}

void RewardedOfferButton::Update() {
  const float dt = engine::Time::DeltaTime();
  // GetFirstEnable compares this with the configured unlock time, so time during which the button
  // isn't updated doesn't count.
  timer += dt;
  if (running_) {
    runLeft_ = std::max(0.0f, runLeft_ - dt);
    // With 15 of 60 seconds left the fill is 0.25. The check avoids dividing by zero for a run of
    // no length.
    if (engine::Image* fill = fillDisableImage.Get()) fill->SetFillAmount(runDuration_ > 0 ? runLeft_ / runDuration_ : 0);
    if (runLeft_ <= 0) FinishRun();
  }
  // A run stays visible even when no advert is ready, so its countdown can be seen. Outside a run
  // the button needs both an offer and a ready advert.
  ShowButton(running_ || (offered_ && RewardedReady()));
}

void RewardedOfferButton::ShowButton(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  if (engine::CanvasGroup* group = group_.Get()) {
    // Hiding works through alpha and input while the object stays active, so Update goes on and
    // can show the button again.
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
  }
}

void RewardedOfferButton::_ClickOfferButton() {
  // Clicks are ignored during the waiting time and during a run, because DisableButton clears this
  // flag.
  if (!enableButton) return;
  // The advert may complete after this button has been destroyed; the callback then finds the
  // reference empty and does nothing.
  const engine::Ref<RewardedOfferButton> self(this);
  SendRewardedRequest(
      SenderName(),
      [self] {
        if (RewardedOfferButton* b = self.Get()) b->OnCompletedCallback();
      },
      {GetComponent<engine::RectTransform>(), std::nullopt});
}

void RewardedOfferButton::OnCompletedCallback() {
  // Read from the save at completion, so a pop-up's advert and the button's own advert give the
  // same duration.
  offerDuration = GetSaver() ? GetSaver()->GetValue<float>(offerDurationValueKey, kFirstDuration) : kFirstDuration;
  StartRun(offerDuration);
  ShowedOfferRewardedEvent::Create().Send();
}

void RewardedOfferButton::FreeSpeedRewarded(int freeSpeedDuration) {
  offerDuration = static_cast<float>(freeSpeedDuration);
  StartRun(offerDuration);
  ShowedOfferRewardedEvent::Create().Send();
}

void RewardedOfferButton::StartRun(float duration) {
  // Set before the running_ check, so a reward during a run restarts the countdown instead of
  // adding to it: with 10 of 60 seconds left, a free 20 makes it 20 of 20. The enable event isn't
  // sent again, and one disable event still ends the run.
  runDuration_ = duration;
  runLeft_ = duration;
  if (engine::Image* fill = fillDisableImage.Get()) fill->SetFillAmount(1);
  if (running_) return;
  running_ = true;
  DisableButton();
  EnableOfferEvent();
}

void RewardedOfferButton::FinishRun() {
  running_ = false;
  DisableOfferEvent();
  EnableButton();
  const float d = runDuration_;
  offerDuration = std::clamp(d, kFirstDuration, kLongestDuration);
  // Saved before SetSecondInfoText, which reads the value back, so the label shows what the next
  // advert will give.
  if (Saver* saver = GetSaver()) saver->SetValue<float>(offerDurationValueKey, NextDuration(d));
  SetSecondInfoText();
}

void RewardedOfferButton::StartEnabling(float waitTime) {
  // Leaves before offered_ is set, so a call on an inactive button has no effect and must be
  // repeated once it is active.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  // Set before the wait is over, so the button can already be seen in its disabled look while the
  // routine runs.
  offered_ = true;
  enabling_ = StartRoutine(EnableOfferButton(waitTime));
}

engine::Routine RewardedOfferButton::EnableOfferButton(float waitTime) {
  // The delay starts only once the unlock condition holds; the two waits follow each other and
  // don't overlap.
  co_await engine::WaitUntil([this] { return GetFirstEnable(); });
  co_await engine::WaitForSeconds(waitTime);
  EnableButton();
}

bool RewardedOfferButton::GetFirstEnable() {
  Saver* saver = GetSaver();
  // Once unlocked, the button stays unlocked: the saved flag is returned before any condition is
  // looked at.
  if (saver && saver->GetValue<bool>(offerFirstEnableValueKey, false)) return true;
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  const int32_t duration = remote ? (IsIncome() ? remote->incomeOfferButtonEnableDuration
                                                : remote->speedOfferButtonEnableDuration)
                                  : 0;
  const int32_t machineCount = remote ? (IsIncome() ? remote->incomeOfferButtonEnableMachineCount
                                                    : remote->speedOfferButtonEnableMachineCount)
                                      : 0;
  const MachineSystem* machines = Machines();
  // Either condition is enough, and a 0 switches its condition off. With 120 seconds and 3
  // machines, opening the third machine after 40 seconds unlocks the button; with both at 0, as
  // without a remote configuration, it unlocks at once.
  const bool holds = (duration != 0 && timer >= static_cast<float>(duration)) ||
                     (machineCount != 0 && machines && machines->OpenedPressMachineCount() >= machineCount) ||
                     (duration == 0 && machineCount == 0);
  if (holds && saver) saver->SetValue<bool>(offerFirstEnableValueKey, true);
  return holds;
}

void RewardedOfferButton::EnableButton() {
  enableButton = true;
  if (engine::SceneObject* o = disableImage.Get()) o->SetActive(false);
  if (engine::SceneObject* o = doubleText.Get()) o->SetActive(true);
}

void RewardedOfferButton::DisableButton() {
  enableButton = false;
  // A full cover marks the button as unavailable; during a run Update then drains it.
  if (engine::Image* fill = fillDisableImage.Get()) fill->SetFillAmount(1);
  if (engine::SceneObject* o = disableImage.Get()) o->SetActive(true);
  if (engine::SceneObject* o = doubleText.Get()) o->SetActive(false);
}

void RewardedOfferButton::SetSecondInfoText() {
  offerDuration = GetSaver() ? GetSaver()->GetValue<float>(offerDurationValueKey, kFirstDuration) : kFirstDuration;
  // The cast drops the fraction, so 45.9 is shown as 45.
  if (engine::Text* text = secondText.Get())
    text->SetText(std::to_string(static_cast<int>(offerDuration)) + kSecondsSuffix);
}

// ---------------------------------------------------------------- speed

void RewardedSpeedOfferButton::OnEnable() {
  RewardedOfferButton::OnEnable();
  EventManager::RegisterHandler(this, &RewardedSpeedOfferButton::OnPopUpClaimed);
  EventManager::RegisterHandler(this, &RewardedSpeedOfferButton::OnFreeSpeed);
}

void RewardedSpeedOfferButton::OnDisable() {
  // The base class goes first and ends a run that is still going, which sends the disable event.
  // The handlers then go, so claims made while the button is disabled don't reach it.
  RewardedOfferButton::OnDisable();
  EventManager::UnregisterHandler(this, &RewardedSpeedOfferButton::OnPopUpClaimed);
  EventManager::UnregisterHandler(this, &RewardedSpeedOfferButton::OnFreeSpeed);
}

void RewardedSpeedOfferButton::EnableOfferEvent() { RewardedSpeedOfferEnableEvent::Create().Send(); }
void RewardedSpeedOfferButton::DisableOfferEvent() { RewardedSpeedOfferDisableEvent::Create().Send(); }
// The pop-up's advert has already been watched, so this goes straight to the completion without a
// second request and without checking enableButton.
void RewardedSpeedOfferButton::OnPopUpClaimed(ClickSpeedOfferPopUpEvent&) { OnCompletedCallback(); }
void RewardedSpeedOfferButton::OnFreeSpeed(FreeSpeedOfferEvent& e) { FreeSpeedRewarded(e.FreeSpeedDuration); }

// ---------------------------------------------------------------- income

void RewardedIncomeOfferButton::OnEnable() {
  RewardedOfferButton::OnEnable();
  // Only the pop-up claim is handled here; the free offer belongs to the speed button alone.
  EventManager::RegisterHandler(this, &RewardedIncomeOfferButton::OnPopUpClaimed);
}

void RewardedIncomeOfferButton::OnDisable() {
  RewardedOfferButton::OnDisable();
  EventManager::UnregisterHandler(this, &RewardedIncomeOfferButton::OnPopUpClaimed);
}

void RewardedIncomeOfferButton::EnableOfferEvent() { RewardedIncomeOfferEnableEvent::Create().Send(); }
void RewardedIncomeOfferButton::DisableOfferEvent() { RewardedIncomeOfferDisableEvent::Create().Send(); }
void RewardedIncomeOfferButton::OnPopUpClaimed(ClickIncomeOfferPopUpEvent&) { OnCompletedCallback(); }

}  // namespace presswork
