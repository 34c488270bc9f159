#pragma once
// When to ask for a store rating: when the player opens the press machine number
// rateUsTargetOpenedPressMachineCount (3 unless tuned remotely), and on the day after the first
// start (the time system's RateUsShowDayEvent). Each trigger fires once per install; its flag
// is saved ("ShowRateUsUnlockMachineKey", "ShowRateUsDayKey"). A request shows the in-game
// rating window.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

class RemoteConfigurationSystem;
class SaveSystem;
struct RateUsShowDayEvent;
struct UnlockPressMachineEvent;

struct RequestRateUsEvent : CustomEventOf<RequestRateUsEvent> {
  static RequestRateUsEvent Create() { return {}; }
};

class RateUsHandler : public engine::Component {
 public:
  // Before the time system, whose start may already announce the rating day.
  static constexpr int kExecutionPriority = -1;
  static constexpr const char* showRateUsUnlockMachineKey = "ShowRateUsUnlockMachineKey";
  static constexpr const char* showRateUsDayKey = "ShowRateUsDayKey";

  void OnEnable() override;
  void OnDisable() override;

  void RequestRateUsPanel();
  void TryToShow();

 private:
  void OnUnlockPressMachine(UnlockPressMachineEvent& e);
  void OnRateUsShowDay(RateUsShowDayEvent& e);
  void OnRequestRateUs(RequestRateUsEvent& e);
  // Sets the flag and answers true the first time only.
  bool FireOnce(const char* key);
  RemoteConfigurationSystem* RemoteConfiguration();
  SaveSystem* Save();

  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<SaveSystem> _saveSystem;
};

}  // namespace presswork
