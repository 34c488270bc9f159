#pragma once
// The analytics and remote-configuration manager. Its services here are local: analytics go to
// the installed analytics sink, and the remote values are those the client fetched (a file, or
// remote-config.json beside the page) and installed as the remote configuration source before
// the SDK started. Markers read them through Zephel::TryGetConfigValue.

#include <map>
#include <string>
#include <string_view>

#include "engine/routine/Task.h"
#include "src/sdk/attribution/AttributionData.h"
#include "src/sdk/attribution/IATTListener.h"
#include "src/sdk/core/IExternalIdReceiver.h"
#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

class FirebaseManager : public LocatorObject, public IATTListener, public IExternalIdReceiver {
 public:
  // By value: the task runs on later frames, after a caller's temporary is gone.
  engine::Task<> Initialize(FirebaseData firebaseData);

  void SetUserProperty(const std::map<std::string, std::string>& properties);
  void SetUserProperty(std::string_view key, std::string_view value);
  void OnAttStatusChanged(std::string_view idfa, bool attStatus) override;
  void SetExternalId(std::string_view externalId) override;

  bool IsInitialized() const { return initialized_; }
  // How many remote values the fetch delivered.
  size_t FetchedValueCount() const { return fetchedValues_; }
  const std::string& UserId() const { return userId_; }

 private:
  engine::Task<> InitializeRemoteConfig();
  void FetchData();

  size_t fetchedValues_ = 0;
  std::string userId_;
  bool initialized_ = false;
};

}  // namespace presswork
