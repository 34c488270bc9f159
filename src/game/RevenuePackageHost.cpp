/*
 * Owns the revenue package and runs it from start to end. Awake makes the ad service, builds the
 * package on it and starts its initialisation as a routine; Update then waits until both the
 * rewarded handler and the bridge exist, links them once and does nothing more. OnDestroy undoes
 * the link before it drops the package.
 */
#include "src/game/RevenuePackageHost.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "src/app/ads/LocalAdService.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/ads/RevenuePackage.h"

namespace presswork {

// Defined here because the header just forward-declares RevenuePackage, and unique_ptr needs the
// full type to delete it.
RevenuePackageHost::RevenuePackageHost() = default;
RevenuePackageHost::~RevenuePackageHost() = default;

void RevenuePackageHost::Awake() {
  LocalAdService& service = GetSceneObject().AddComponent<LocalAdService>(LocalAdSettings::FromRemoteConfig());
  service_ = &service;
  package_ = std::make_unique<RevenuePackage>(service);
  initialization_ = package_->Initialize();
  engine::Engine::Get().Routines().Start(initialization_, this);
}

// The bridge asks the rewarded handler once both exist.
void RevenuePackageHost::Update() {
  if (installed_ || !package_ || !package_->Rewarded()) return;
  FrameworkSystem* bridge = Vantor::FindSystem<FrameworkSystem>();
  if (!bridge) return;
  bridge->SetRewardedAdSource(package_->Rewarded());
  bridge_ = bridge;
  installed_ = true;
}

void RevenuePackageHost::OnDestroy() {
  // Cleared first, so the bridge is not left with the handler of a package that is gone.
  if (FrameworkSystem* bridge = bridge_.Get()) bridge->SetRewardedAdSource(nullptr);
  // The service's callbacks go with it when it is gone already.
  if (package_ && service_) package_->DeInitialize();
  package_.reset();
}

RevenuePackageHost& AddRevenuePackageHost(engine::Scene& scene) {
  return engine::SceneObject::CreateIn(scene, "Zephel").AddComponent<RevenuePackageHost>();
}

}  // namespace presswork
