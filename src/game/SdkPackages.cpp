#include "src/game/SdkPackages.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "src/game/SdkWindowTemplates.h"
#include "src/sdk/attribution/AttributionPackage.h"
#include "src/sdk/core/Zephel.h"
#include "src/sdk/core/ZephelCore.h"
#include "src/sdk/forcedupdate/ForcedUpdatePackage.h"

namespace presswork {
namespace {

// The services' settings. The local stand-ins take no keys; the addresses are the game's pages.
AttributionDataContainer AttributionData() {
  AttributionDataContainer data;
  data._attData._attDescription = "Your data will be used to deliver personalized ads to you.";
  data._afData.appID = "presswork";
  data._gdprData._gdprWindowController = GdprWindowTemplate();
  data._gdprData._privacyPolicyURL = "https://presswork.example/privacy";
  data._gdprData._termsOfServicesURL = "https://presswork.example/terms";
  data._firebaseData._activateFirebaseAnalytics = true;
  return data;
}

}  // namespace

void DeclareSdkPackages() {
  ZephelCore::DeclarePackage(std::make_unique<AttributionPackage>(AttributionData()));
  // The revenue package (adverts) is declared here, between the two.
  ZephelCore::DeclarePackage(std::make_unique<ForcedUpdatePackage>(ForcedUpdateData{"presswork", ForcedUpdateWindowTemplate()}));
}

void BuildSdkBootstrap(engine::Scene& scene) {
  DeclareSdkPackages();
  ZephelDataContainer core;
  core.loadingWindow = SdkLoadingWindowTemplate();
  engine::SceneObject::CreateIn(scene, "Zephel").AddComponent<Zephel>(std::move(core));
}

}  // namespace presswork
