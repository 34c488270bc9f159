#pragma once
// A town building: revealed when its prerequisite buildings have been started, unlocked for
// gold (or by a rewarded advert) while a town worker is free, then built on a wall-clock timer
// that starts when its worker reaches the site and runs on while the game is closed. A completed
// building offers its population; after the claim it stands in production.
//
// Four values are saved through the building's Saver: the state, the timer's start and the
// income accumulation's start (UTC Unix seconds, 0 = not started), and whether the worker has
// reached the site.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/town/ConstructionState.h"
#include "src/town/ILivingTownBuilding.h"
#include "src/town/agents/AgentTown.h"

namespace engine {
class Transform;
}

namespace presswork {

class CurrencySystem;
class LivingTownBuilding;
class LivingTownBuildingManager;
class LivingTownBuildingRenderer;
class LivingTownBuildingUnlockButton;
class LivingTownWorkerController;
class LivingTownWorkerManager;
class MenuUpgradeSystem;
class Saver;
struct LivingTownCheaperMaterialsUpgradeIncreasedEvent;
struct LivingTownWorkerSpeedIncreasedEvent;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;
struct TimeWrapUsedEvent;
struct WorkerAgentAvailableEvent;
struct WorkerAgentUnavailableEvent;

// The authored description of one building.
struct LivingTownBuildingData {
  std::string constructionId;
  float unlockGoldAmount = 0;    // base gold price
  bool isEarningBuilding = false;
  bool isIncomeGold = false;     // an earning building pays gold instead of the active currency
  float incomeAmount = 0;        // per second
  int32_t constructionTimeSecond = 0;
  int32_t increasePopulationAmount = 0;
  // Revealed when every AND building is at least under construction; with no AND list, when any
  // OR building is; with neither, at once.
  std::vector<engine::Ref<LivingTownBuilding>> prerequisiteAnds;
  std::vector<engine::Ref<LivingTownBuilding>> prerequisiteOrs;
};

class LivingTownBuilding : public engine::Component, public IAgentWorkSite, public ILivingTownBuilding {
 public:
  static constexpr const char* CONSTRUCTION_STATE_SAVE_KEY = "ConstructionState";
  static constexpr const char* CONSTRUCTION_STARTED_TIME = "ConstructionStartedTime";
  static constexpr const char* CONSTRUCTION_HAS_WORKER = "ConstractionHasWorker";
  static constexpr const char* EARNING_ACCUMULATION_STARTED_TIME = "EarningAccumulationStartedTime";

  // The authored parts around the building.
  struct Links {
    engine::Transform* cameraZoomPoint = nullptr;
    LivingTownWorkerManager* workerManager = nullptr;
    Saver* saver = nullptr;
    LivingTownBuildingUnlockButton* unlockButton = nullptr;
    LivingTownBuildingRenderer* renderer = nullptr;
  };

  LivingTownBuilding() = default;
  LivingTownBuilding(const Links& links, LivingTownBuildingData data);
  ~LivingTownBuilding() override;

  // Cached, or read from the save on first use; setting caches and saves.
  ConstructionState State();
  void SetStoredState(ConstructionState state);
  // The base time shortened by the worker-speed upgrade, whole seconds.
  int32_t ConstructionTimeSecond();
  const std::string& ConstructionId() const { return data_.constructionId; }
  const LivingTownBuildingData& Data() const { return data_; }
  // For builders that wire prerequisites once every building exists.
  LivingTownBuildingData& MutableData() { return data_; }
  // The base gold price less the cheaper-materials discount (the button keeps its integer part).
  float GetUnlockAmount();

  // For builders: the town's worker manager (authored with the building).
  void SetWorkerManager(LivingTownWorkerManager* manager) { _livingTownWorkerManager = manager; }
  // From the manager when it is enabled: also initialises the unlock button with the price.
  void SetData(LivingTownBuildingManager* manager);
  // Forward only: SetState(state, false), then LivingTownBuildingStateChangedEvent.
  void ChangeState(ConstructionState state);
  void SetState(ConstructionState state, bool fromReloadState);

  bool HasWorker();
  // The worker reached the site (its work command): the timer starts, unless it already had.
  void SetWorkerAndStartConstruction() override;
  // The timer ran out: completed, and the worker walks back.
  void CompleteOngoingConstruction();
  void ConstructionTick();
  // A currency turn: back to Locked with no timer and no worker on site.
  virtual void ZeroProgress();
  // Filled by earning buildings; force restarts the accumulation at time (or now).
  virtual void StartEarning(bool force, std::optional<int64_t> time);

  // The worker agent recorded by the worker manager, or none.
  void SetWorkerController(LivingTownWorkerController* worker) override;
  bool IsInProduction() const override;
  LivingTownWorkerController* WorkerController() const { return _livingTownWorkerController.Get(); }

  // The saved timer start (0 = not started).
  int64_t ConstructionStartedTime();
  int32_t UnlockButtonState() const { return _unlockButtonState; }
  bool SpeedBoostFromRewardedOn() const { return _speedBoostFromRewardedOn; }
  engine::Transform* CameraZoomPoint() const override { return _cameraZoomPoint; }
  // What the guided session reads.
  ConstructionState TownBuildingState() const override;
  std::string_view TownBuildingId() const override { return data_.constructionId; }
  bool IsEarningBuilding() const override;
  engine::Transform* FirstBusyWorker() const override;
  engine::Transform* CanvasPoint() const;
  // The population claim button's transform (the tutorial points there).
  engine::Transform* EarningClaimButtonPoint() const override;
  LivingTownBuildingRenderer* Renderer() const { return _livingTownBuildingRenderer; }
  LivingTownBuildingUnlockButton* UnlockButton() const { return _livingTownBuildingUnlockButton; }
  LivingTownBuildingManager* Manager() const { return _livingTownBuildingManager.Get(); }
  Saver* GetSaver() const { return _saver; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void RegisterEvents();
  virtual void UnregisterEvents();
  // UTC Unix seconds now, from the platform clock.
  static double Now();
  MenuUpgradeSystem* MenuUpgrades();
  CurrencySystem* Currencies();

  LivingTownBuildingData data_;
  bool _speedBoostFromRewardedOn = false;

 private:
  void LoadStartedTime();
  void SaveStartedTime(int64_t seconds);
  void RefreshReadyButton();
  void OnCheaperMaterials(LivingTownCheaperMaterialsUpgradeIncreasedEvent& e);
  void OnWorkerSpeed(LivingTownWorkerSpeedIncreasedEvent& e);
  void OnTimeWrap(TimeWrapUsedEvent& e);
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent& e);
  void OnWorkerAvailable(WorkerAgentAvailableEvent& e);
  void OnWorkerUnavailable(WorkerAgentUnavailableEvent& e);

  engine::Transform* _cameraZoomPoint = nullptr;                          // authored
  LivingTownWorkerManager* _livingTownWorkerManager = nullptr;            // authored
  Saver* _saver = nullptr;                                                // authored
  LivingTownBuildingUnlockButton* _livingTownBuildingUnlockButton = nullptr;  // authored
  LivingTownBuildingRenderer* _livingTownBuildingRenderer = nullptr;      // authored
  int64_t _constructionStartedTime = 0;
  engine::Ref<LivingTownBuildingManager> _livingTownBuildingManager;
  engine::Ref<LivingTownWorkerController> _livingTownWorkerController;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  int32_t _stateIndex = -1;
  int32_t _unlockButtonState = -1;
};

}  // namespace presswork
