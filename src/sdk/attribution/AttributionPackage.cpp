/*
 * Runs the attribution services one after another and links two of them: AppsFlyer's user
 * properties and install id both go to Firebase.
 */
#include "src/sdk/attribution/AttributionPackage.h"

#include "src/sdk/attribution/ATTManager.h"
#include "src/sdk/attribution/AppsFlyerManager.h"
#include "src/sdk/attribution/FacebookManager.h"
#include "src/sdk/attribution/FirebaseManager.h"
#include "src/sdk/attribution/GDPRManager.h"
#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

engine::Task<> AttributionPackage::Initialize() {
  FirebaseManager& firebase = ZephelLocator::Get<FirebaseManager>();
  co_await firebase.Initialize(_dataContainer._firebaseData);
  AppsFlyerManager& appsFlyer = ZephelLocator::Get<AppsFlyerManager>();
  co_await appsFlyer.Initialize(_dataContainer._afData);
  // Added after Initialize has finished yet still in time, because the conversion data is
  // delivered a frame later.
  appsFlyer.OnUserPropertiesSet.push_back([&firebase](const UserProperties& properties) { firebase.SetUserProperty(properties); });
  // The install's id stands for the device's: the analytics user id.
  firebase.SetExternalId(appsFlyer.Install().InstallId());
  co_await ZephelLocator::Get<FacebookManager>().Initialize();
  co_await ZephelLocator::Get<GDPRManager>().Initialize(_dataContainer._gdprData);
  // Must follow the Facebook step: starting Facebook turns advertiser tracking on, and the refusal
  // sent here turns it off again.
  ZephelLocator::Get<ATTManager>().Initialize();
}

void AttributionPackage::DeInitialize() {}

}  // namespace presswork
