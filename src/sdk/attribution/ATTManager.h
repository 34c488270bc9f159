#pragma once
// The tracking-permission step. No platform here asks the player for tracking (that prompt is a
// phone's), so the step records what such a platform reports without one: not determined, no
// advertising id, tracking not allowed; and tells the services made so far.

#include <string>

#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

class ATTManager : public LocatorObject {
 public:
  static constexpr const char* kNoAdvertisingId = "no_id";
  static constexpr const char* kNotDetermined = "not_determined";

  // Calls OnAttStatusChanged("no_id", false) on every located tracking-permission listener.
  void Initialize();
  bool IsAttEnabled() const { return _attGranted; }
  // The platform's answer: "not_determined" until a platform with a prompt gives another.
  const std::string& Status() const { return status_; }

 private:
  bool _attGranted = false;
  std::string status_ = kNotDetermined;
};

}  // namespace presswork
