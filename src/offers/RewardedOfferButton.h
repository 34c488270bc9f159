#pragma once
// The HUD buttons of the two timed offers. A tap while the button is enabled asks for a rewarded
// advert; its completion starts the offer: the button disables itself, its fill counts the
// offer's time down, the offer's start notice goes out and, after the offer's duration in game
// time, its end notice, and the button is enabled again. Paid offers last 60 s, then 15 s more
// after each run, up to 120 s; the stored duration survives sessions. A free run (the first
// session's gift) lasts what it is given and stores 60.
//
// The panel enables the buttons once the first-enable condition holds (play time or opened
// press machines from the remote tuning; it is remembered once met). A button shows only once
// the panel has opened it (after the money line's guided steps, which it would stand in the way
// of) and while a rewarded advert can be served, a skip ticket is held, or its offer runs.
//
// A second start while an offer runs restarts its countdown with the new duration; the offer is
// not started twice and ends once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace presswork {

class FrameworkSystem;
class MachineSystem;
class RemoteConfigurationSystem;
class Saver;
struct ClickIncomeOfferPopUpEvent;
struct ClickSpeedOfferPopUpEvent;
struct FreeSpeedOfferEvent;

struct RewardedOfferButtonParts {
  engine::Text* secondText = nullptr;
  engine::SceneObject* disableImage = nullptr;
  engine::SceneObject* doubleText = nullptr;
  engine::Image* fillDisableImage = nullptr;
  engine::CanvasGroup* group = nullptr;  // hides the button while no advert can be served
};

class RewardedOfferButton : public engine::Component {
 public:
  static constexpr float kFirstDuration = 60;
  static constexpr float kDurationStep = 15;
  static constexpr float kLongestDuration = 120;
  static constexpr const char* kSecondsSuffix = " sec";

  RewardedOfferButton(RewardedOfferButtonParts parts, std::string offerDurationValueKey,
                      std::string offerFirstEnableValueKey);

  // The duration stored after a run of d seconds.
  static float NextDuration(float d);

  void _ClickOfferButton();
  void OnCompletedCallback();
  void FreeSpeedRewarded(int freeSpeedDuration);
  // Enables the button once the first-enable condition holds and waitTime more seconds passed.
  void StartEnabling(float waitTime);
  void EnableButton();
  void DisableButton();
  void SetSecondInfoText();
  bool GetFirstEnable();

  bool ButtonEnabled() const { return enableButton; }
  bool OfferRunning() const { return running_; }
  float OfferSecondsLeft() const { return running_ ? runLeft_ : 0.0f; }
  // The duration the next start runs (the stored one).
  float OfferDuration() const { return offerDuration; }
  // Shown to the player: a rewarded advert can be served, a ticket is held, or the offer runs.
  bool Shown() const { return shown_; }
  virtual const char* SenderName() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual bool IsIncome() const = 0;
  virtual void EnableOfferEvent() = 0;
  virtual void DisableOfferEvent() = 0;
  void StartRun(float duration);

 private:
  engine::Routine EnableOfferButton(float waitTime);
  Saver* GetSaver();
  RemoteConfigurationSystem* RemoteConfiguration();
  MachineSystem* Machines();
  bool RewardedReady();
  void FinishRun();
  void ShowButton(bool shown);

  engine::Ref<engine::Text> secondText;
  engine::Ref<engine::SceneObject> disableImage;
  engine::Ref<engine::SceneObject> doubleText;
  engine::Ref<engine::Image> fillDisableImage;
  engine::Ref<engine::CanvasGroup> group_;
  engine::Ref<Saver> _saver;
  std::string offerDurationValueKey;
  std::string offerFirstEnableValueKey;
  bool enableButton = true;
  float offerDuration = kFirstDuration;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<FrameworkSystem> _frameworkSystem;
  float timer = 0;
  bool running_ = false;
  float runLeft_ = 0;
  float runDuration_ = 0;
  bool shown_ = true;
  bool offered_ = false;  // the panel opened it: until then (the guided steps) it stays away
  engine::RoutineHandle enabling_;
};

class RewardedSpeedOfferButton final : public RewardedOfferButton {
 public:
  using RewardedOfferButton::RewardedOfferButton;
  static constexpr const char* kSenderName = "button_speed";
  const char* SenderName() const override { return kSenderName; }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool IsIncome() const override { return false; }
  void EnableOfferEvent() override;
  void DisableOfferEvent() override;

 private:
  void OnPopUpClaimed(ClickSpeedOfferPopUpEvent& e);
  void OnFreeSpeed(FreeSpeedOfferEvent& e);
};

class RewardedIncomeOfferButton final : public RewardedOfferButton {
 public:
  using RewardedOfferButton::RewardedOfferButton;
  static constexpr const char* kSenderName = "button_income";
  const char* SenderName() const override { return kSenderName; }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool IsIncome() const override { return true; }
  void EnableOfferEvent() override;
  void DisableOfferEvent() override;

 private:
  void OnPopUpClaimed(ClickIncomeOfferPopUpEvent& e);
};

}  // namespace presswork
