#pragma once
// The local install-attribution service: it gives the install an id and an install time the
// first time the game runs and keeps them in stored preferences from then on, and reports the
// install as organic (a local build has no campaign to come from). The conversion data is
// delivered as the service's JSON text, on the frame after the start, as a real service's
// callback comes later than its start.

#include <functional>
#include <string>

namespace presswork {

class InstallAttribution {
 public:
  static constexpr const char* InstallIdPrefKey = "zephel_install_id";
  static constexpr const char* InstallTimePrefKey = "zephel_install_time";

  // Reads the stored install, or makes and stores one on the first run.
  void Start();

  const std::string& InstallId() const { return installId_; }
  // Unix seconds (UTC) of the first run.
  double InstallTime() const { return installTime_; }
  bool IsFirstLaunch() const { return firstLaunch_; }
  // {"af_status":"Organic","af_message":"organic install","install_time":...,"is_first_launch":...}
  std::string ConversionData() const;

 private:
  std::string installId_;
  double installTime_ = 0;
  bool firstLaunch_ = false;
};

}  // namespace presswork
