#pragma once
// STAND-IN until the SDK core exists: the core will declare and initialise the revenue package
// with the other packages before the game's scenes load. Until then this component, added by
// the start-up scene (AddRevenuePackageHost in StartupScene.cpp), makes the local ad service and
// the revenue package, initialises the package at once and installs its rewarded handler as the
// game bridge's advert source. Move the package's creation into the core at merge; the local ad
// service stays the mediation service the package is given.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Task.h"

namespace engine {
class Scene;
}

namespace presswork {

class FrameworkSystem;
class LocalAdService;
class RevenuePackage;

class RevenuePackageHost : public engine::Component {
 public:
  RevenuePackageHost();
  ~RevenuePackageHost() override;

  RevenuePackage* Package() const { return package_.get(); }
  LocalAdService* Service() const { return service_.Get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Ref<LocalAdService> service_;
  std::unique_ptr<RevenuePackage> package_;
  engine::Task<> initialization_;
  engine::Ref<FrameworkSystem> bridge_;
  bool installed_ = false;
};

// The "Zephel" object of the start-up scene with the local ad service and the package.
RevenuePackageHost& AddRevenuePackageHost(engine::Scene& scene);

}  // namespace presswork
