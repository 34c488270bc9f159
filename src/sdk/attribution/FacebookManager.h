#pragma once
// The social SDK's manager over a local stand-in that keeps the app events it is given (the
// app-open activation above all) and the settings it was told, as the real SDK would send them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Task.h"
#include "src/sdk/attribution/IATTListener.h"
#include "src/sdk/core/IExternalIdReceiver.h"
#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

struct FacebookSettings {
  bool advertiserTracking = false;
  bool autoLogAppEvents = false;
  bool advertiserIdCollection = false;
  std::vector<std::string> dataProcessingOptions;
  int country = 0;
  int state = 0;
};

class FacebookManager : public LocatorObject, public IATTListener, public IExternalIdReceiver {
 public:
  static constexpr const char* kActivateAppEvent = "fb_mobile_activate_app";

  // Initialises the social SDK once; waits (a frame at a time) until it reports back. A failed
  // initialisation is logged and ends the wait: the game does not hang on its social SDK.
  engine::Task<> Initialize();
  void OnAttStatusChanged(std::string_view idfa, bool attStatus) override;
  void SetExternalId(std::string_view externalId) override;

  bool FacebookInitialized() const { return initialized_; }
  const FacebookSettings& Settings() const { return settings_; }
  // The app events given to the social SDK, in order.
  const std::vector<std::string>& AppEvents() const { return appEvents_; }
  const std::string& UserId() const { return userId_; }

  // Makes the next initialisation report a failure (the social SDK's answer when it cannot start).
  void FailNextInitialization() { failNext_ = true; }

 private:
  void OnInitialized(bool initialized);
  void SetFacebookSettings(bool attEnabled);

  FacebookSettings settings_;
  std::vector<std::string> appEvents_;
  std::string userId_;
  bool initialized_ = false;
  bool answered_ = false;
  bool failNext_ = false;
};

}  // namespace presswork
