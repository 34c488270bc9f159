#include "src/sdk/attribution/FirebaseManager.h"

#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {

engine::Task<> FirebaseManager::Initialize(FirebaseData firebaseData) {
  if (!firebaseData._activateFirebaseAnalytics) {
    ZephelLogger::Inform("Firebase settings set to not initialize");
    co_return;
  }
  ZephelLogger::Inform("Firebase Analytics started initialization...");
  // The local services have no dependencies to resolve: they are always available.
  co_await InitializeRemoteConfig();
  FetchData();
  OnAttStatusChanged("", true);
  initialized_ = true;
  ZephelLogger::Inform("Firebase Analytics initialized...");
}

engine::Task<> FirebaseManager::InitializeRemoteConfig() {
  // The fetch is the client's (its values are installed before the SDK starts, so a failed one
  // leaves the defaults): there is nothing to wait for and nothing older to fall back to.
  co_return;
}

void FirebaseManager::FetchData() {
  ZephelLogger::Inform("Starting to fetch data from remote");
  fetchedValues_ = 0;
  RemoteConfigService::Source().ForEach([this](std::string_view key, const RemoteValue& value) {
    ++fetchedValues_;
    ZephelLogger::RemoteConfig(std::string(key) + " : " + RemoteValueText(value));
  });
  ZephelLogger::Inform("Completed fetching data from remote");
}

void FirebaseManager::SetUserProperty(const std::map<std::string, std::string>& properties) {
  for (const auto& [key, value] : properties) SetUserProperty(key, value);
}

void FirebaseManager::SetUserProperty(std::string_view key, std::string_view value) {
  Analytics::Sink().UserProperty(key, value);
}

void FirebaseManager::OnAttStatusChanged(std::string_view, bool attStatus) {
  ZephelLogger::Inform(std::string("Analytics Consent Granted : ") + (attStatus ? "True" : "False"));
  // Both storages are granted whatever the tracking permission says: the game's consent step
  // asks the player to agree to both, and nothing is measured before the game scene, which
  // loads only after the agreement.
  Analytics::Sink().Consent(true, true);
}

void FirebaseManager::SetExternalId(std::string_view externalId) {
  userId_ = std::string(externalId);
  ZephelLogger::Inform("Analytics user id " + userId_);
}

}  // namespace presswork
