#pragma once
// The warehouse's workers: as many as the ExtraWorker upgrade says, each with its own pick-up
// slot. Every TaskRefreshTimer seconds, and at once on every site state change and worker
// upgrade, a task pass sends home the workers whose site no longer needs them and gives each
// waiting worker the cheapest site under construction that has a free work slot. Only the
// manager assigns and recalls; a worker never picks a site by itself.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "src/warehouse/Worker.h"

namespace engine {
class Transform;
}

namespace presswork {

class ConstructionsManager;
class Construction;
class MenuUpgradeSystem;
class WarehouseManager;
struct AllUpgradeValuesZeroedEvent;
struct ConstructionStateChangedEvent;
struct ExtraWorkerUpgradeEvent;
struct LevelLoadedEvent;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;

class WorkerManager : public engine::Component {
 public:
  static constexpr float kStartDelay = 0.1f;

  struct Links {
    std::vector<PickUpSlot*> pickUpSlots;
    std::vector<engine::Transform*> workerSpawnPlaces;
    ConstructionsManager* constructionsManager = nullptr;
    WarehouseManager* warehouse = nullptr;
    engine::Template workerTemplate;
    WorkerDataAsset data;
  };

  WorkerManager() = default;
  explicit WorkerManager(Links links);

  int32_t ActiveWorkerCount();
  const std::vector<Worker*>& ActiveWorkers() const { return activeWorkers_; }
  std::vector<Worker*> GetWorkersByState(WorkerState state) const;
  PickUpSlot* GetPickUpPointAtIndex(int32_t index) const;
  // Drops the pass under way and runs a new one now; the next follows TaskRefreshTimer later.
  void UpdateWorkerTasks();
  bool IsInitialized() const { return isInitialized_; }
  float WorkerSpeedMultiplier() const { return workerSpeedMultiplier_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Initialize();
  void SpawnWorkers();
  void RemoveExtraWorkers();
  void TaskPass();
  Construction* CheapestOpenSite();
  MenuUpgradeSystem* Menu();

  void OnLevelLoaded(LevelLoadedEvent& e);
  void OnConstructionStateChanged(ConstructionStateChangedEvent& e);
  void OnExtraWorker(ExtraWorkerUpgradeEvent& e);
  void OnAllUpgradesZeroed(AllUpgradeValuesZeroedEvent& e);
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent& e);

  Links links_;
  engine::Ref<MenuUpgradeSystem> menu_;
  engine::Transform* workersParent_ = nullptr;
  std::vector<Worker*> activeWorkers_;
  float workerSpeedMultiplier_ = 1;
  bool isInitialized_ = false;
  float startTimer_ = 0;
  float taskTimer_ = 0;
  std::vector<Construction*> ongoingConstructions_;  // scratch of a pass
};

}  // namespace presswork
