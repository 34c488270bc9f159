/*
 * Starts the local install attribution and turns its conversion data into user properties.
 * Initialize wires the receiver's callbacks, starts the install and queues its data; a frame later
 * the receiver calls back into OnConversionData, which parses the text and calls the listeners.
 * The callbacks must be set before the delivery runs, because the receiver silently skips an unset
 * one.
 */
#include "src/sdk/attribution/AppsFlyerManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "src/sdk/core/Zephel.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {

void AppsFlyerCallbackReceiver::DeliverConversionDataLater(std::string data) { StartRoutine(Deliver(std::move(data))); }

engine::Routine AppsFlyerCallbackReceiver::Deliver(std::string data) {
  // The frame's wait lets whoever awaited Initialize add its listeners before the data arrives.
  co_await engine::NextFrame();
  onConversionDataSuccess(data);
}

AppsFlyerCallbackReceiver& AppsFlyerManager::Receiver() {
  // The receiver is made once and then found through this reference, so a second Initialize
  // replaces the callbacks on the same component.
  if (AppsFlyerCallbackReceiver* receiver = _appsFlyerMono.Get()) return *receiver;
  // On the SDK's own object, which lives for the run; without it (a service tested alone) on an
  // object of its own that survives scene changes as the SDK's does.
  engine::SceneObject* holder = Zephel::Instance() ? &Zephel::Instance()->GetSceneObject() : nullptr;
  if (!holder) {
    holder = &engine::SceneObject::Create("AppsFlyerCallbackReceiver");
    engine::Engine::Get().Scenes().DontDestroyOnLoad(*holder);
  }
  AppsFlyerCallbackReceiver& receiver = holder->AddComponent<AppsFlyerCallbackReceiver>();
  _appsFlyerMono = &receiver;
  return receiver;
}

engine::Task<> AppsFlyerManager::Initialize(AppsflyerData appsflyerData) {
  ZephelLogger::Attribution("AppsFlyer started initialization...");
  AppsFlyerCallbackReceiver& receiver = Receiver();
  receiver.OnConversionDataSuccess = [this](const std::string& data) { OnConversionData(data); };
  receiver.OnConversionDataFail = [](const std::string& error) {
    ZephelLogger::Attribution("AppsFlyer : onConversionDataFail, " + error);
  };
  receiver.OnAppOpenAttribution = [](const std::string& data) {
    ZephelLogger::Attribution("AppsFlyer : onAppOpenAttribution, " + data);
  };
  receiver.OnAppOpenAttributionFailure = [](const std::string& error) {
    ZephelLogger::Attribution("AppsFlyer : onAppOpenAttributionFailure, " + error);
  };
  if (appsflyerData.debugMode) ZephelLogger::Attribution("AppsFlyer app id " + appsflyerData.appID);
  install_.Start();
  receiver.DeliverConversionDataLater(install_.ConversionData());
  initialized_ = true;
  ZephelLogger::Attribution("AppsFlyer initialized...");
  co_return;
}

void AppsFlyerManager::SetExternalId(std::string_view externalId) { customerUserId_ = std::string(externalId); }

UserProperties AppsFlyerManager::UserPropertiesOf(std::string_view conversionData) {
  UserProperties properties;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so yields no properties.
  const nlohmann::json data = nlohmann::json::parse(conversionData, nullptr, false);
  if (!data.is_object() || !data.contains("af_status")) return properties;
  auto text = [&](const char* key) -> std::string {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) return {};
    // Values that are not strings are kept as their JSON text, so a campaign_id of 42 becomes
    // "42"; a missing or null key becomes empty.
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  const std::string status = text("af_status");
  properties["attribution_status"] = status;
  // Any other status, such as "Organic", yields attribution_status alone, even if campaign keys
  // are present.
  if (status != "Non-organic") return properties;
  // Each pair is the property's name, then the key it is read from; they differ only for ad_id,
  // which comes from adgroup_id.
  const std::pair<const char*, const char*> copied[] = {
      {"media_source", "media_source"}, {"campaign", "campaign"}, {"campaign_id", "campaign_id"}, {"ad_id", "adgroup_id"}};
  for (const auto& [property, key] : copied) {
    const std::string value = text(key);
    // Empty values are left out, so a listener never sees a campaign property without text.
    if (!value.empty()) properties[property] = value;
  }
  return properties;
}

void AppsFlyerManager::OnConversionData(const std::string& data) {
  ZephelLogger::Attribution("AppsFlyer : onConversionDataSuccess, " + data);
  const UserProperties properties = UserPropertiesOf(data);
  std::string listed;
  for (const auto& [key, value] : properties) listed += (listed.empty() ? "" : ", ") + key + "=" + value;
  ZephelLogger::Attribution("AppsFlyer : onConversionDataSuccess, " + listed);
  // Empty only when the data is no JSON object or lacks af_status, since a null status still adds
  // an entry.
  if (properties.empty()) return;
  for (const auto& listener : OnUserPropertiesSet)
    if (listener) listener(properties);
}

}  // namespace presswork
