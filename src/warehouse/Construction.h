#pragma once
// A construction site of the warehouse meta, and the warehouse building itself (a site that
// needs no units). A site's state only moves forward: Locked -> ReadyForConstruction (revealed)
// -> UnderConstruction (unlocked for gold or an advert) -> ConstructionComplete (its last unit
// worked in) -> Production (its trophies claimed), after which it pays gold every 2.5 seconds.
// The state and the units delivered are saved through the site's Saver on every change, so a
// restart re-enters each site where it was.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/app/input/IClickable.h"
#include "src/town/ConstructionState.h"
#include "src/warehouse/SavedInt32.h"
#include "src/warehouse/WarehouseData.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace presswork {

class Construction;
class ConstructionProductPoolController;
class ConstructionUnlockButton;
class CurrencyData;
class CurrencySystem;
class MachineSystem;
class Saver;
class Worker;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;

// A spot beside a site where one worker stands to build.
class WorkSlot : public engine::Component {
 public:
  Worker* OccupiedWorker() const;
  void SetOccupiedWorker(Worker* worker);

 private:
  engine::Ref<Worker> occupiedWorker_;
};

// The site's building: hidden until unlocked, then growing from the ground with the units
// delivered (the cut-off plane rises from bottomPosition to topPosition), whole once complete.
class ConstructionMesh : public engine::Component {
 public:
  struct Links {
    engine::SceneObject* bottom = nullptr;    // the building's model
    engine::SceneObject* top = nullptr;       // the scaffolding around it while it rises; may be absent
    engine::ParticleSystem* claimFireworks = nullptr;
    std::string bottomDefaultMaterial;        // the finished look
    std::string bottomMaterial;               // the look while it is being built
    engine::Vector3 bottomPosition{0, 0, 0};  // the cut-off plane at 0 %
    engine::Vector3 topPosition{0, 4, 0};     // and at 100 %
  };

  ConstructionMesh() = default;
  explicit ConstructionMesh(Links links) : links_(std::move(links)) {}

  void Show(int32_t count, int32_t target);
  void ShowProduction();
  void Hide();
  // The under-construction look again (a reload starts from it).
  void ResetMaterials();
  void PlayClaimAnimation();

  bool Completed() const { return completed_; }
  engine::Vector3 PlanePosition() const { return planePosition_; }
  engine::SceneObject* Bottom() const { return links_.bottom; }

  void OnDisable() override;

 private:
  Links links_;
  engine::Vector3 planePosition_;
  bool completed_ = false;
};

// The claim over a finished site: "CLAIM\n<trophies><trophy icon>".
class ConstructionTrophyClaimButton : public engine::Component, public IClickable {
 public:
  ConstructionTrophyClaimButton() = default;
  explicit ConstructionTrophyClaimButton(engine::Text* text) : text_(text) {}

  void Show(int32_t trophy);
  void Hide();
  void Click() override;
  void SetConstruction(Construction* construction);
  engine::Text* Label() const { return text_; }

 private:
  engine::Text* text_ = nullptr;  // authored
  engine::Ref<Construction> construction_;
};

class Construction : public engine::Component {
 public:
  static constexpr const char* constructionStateSaveKey = "ConstructionState";
  static constexpr const char* constructionCompleteCountSaveKey = "ConstructionCompleteValue";
  static constexpr float kPayoutSeconds = 2.5f;
  static constexpr const char* kProgressFormat = "%{0}";

  struct Links {
    ConstructionUnlockButton* unlockButton = nullptr;
    ConstructionTrophyClaimButton* claimButton = nullptr;
    engine::Transform* productCreatePoint = nullptr;
    int32_t blockIndex = 0;
    ConstructionMesh* mesh = nullptr;
    std::vector<WorkSlot*> workSlots;
    engine::TextMesh* progressionText = nullptr;  // may be absent
    Saver* saver = nullptr;
    ConstructionProductPoolController* labelPool = nullptr;
  };

  Construction() = default;
  explicit Construction(Links links);

  ConstructionState State();
  void SetStateValue(ConstructionState state);
  float Income() const { return constructionData_.income; }
  int32_t BoxCost() const { return constructionData_.boxCost; }
  int32_t Trophy() const { return constructionData_.trophy; }
  float UnlockCost() const { return constructionData_.unlockCost; }
  int32_t BlockIndex() const { return links_.blockIndex; }
  const std::string& ConstructionId() const { return constructionId_; }
  int32_t Delivered();

  // Stores both and prices the unlock button.
  void SetConstructionData(const ConstructionData& data, std::string id);
  // Moves forward to state (an earlier or equal state is ignored), then tells everyone.
  void ChangeState(ConstructionState state);
  // Re-enters the stored state without telling anyone (at start).
  void ReloadState();
  // A worker worked n units in.
  void IncreaseProgress(int32_t n);
  // The trophy claim: trophies, production, the claim's show.
  void ClaimTrophy();

  // The free slot nearest to position, or null.
  WorkSlot* GetClosestAvailableWorkSlot(engine::Vector3 position) const;
  bool HasAvailableSlot() const;
  void AddWorker(Worker* worker);
  void RemoveWorker(Worker* worker);
  size_t WorkingWorkerCount() const { return workingWorkers_.size(); }

  ConstructionUnlockButton* UnlockButton() const { return links_.unlockButton; }
  ConstructionTrophyClaimButton* ClaimButton() const { return links_.claimButton; }
  ConstructionMesh* Mesh() const { return links_.mesh; }
  engine::TextMesh* ProgressionText() const { return links_.progressionText; }
  const std::vector<WorkSlot*>& WorkSlots() const { return links_.workSlots; }
  bool ProductionStarted() const { return productionStart_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetState(ConstructionState state);
  void ShowBuildingAt(int32_t count);
  void ShowProgressText(bool shown);
  void Payout();
  CurrencySystem* Wallet();
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent& e);

  Links links_;
  int32_t stateCache_ = -1;
  SavedInt32 savedState_{constructionStateSaveKey};
  SavedInt32 savedDelivered_{constructionCompleteCountSaveKey};
  ConstructionData constructionData_;
  engine::Ref<CurrencySystem> currencySystem_;
  engine::Ref<MachineSystem> machineSystem_;
  std::vector<Worker*> workingWorkers_;  // bookkeeping only
  std::string constructionId_ = "notSet";
  int32_t deliveredCache_ = -1;
  bool productionStart_ = false;
  double lastProductCreateTime_ = 0;
  float speedOfferMultiplier_ = 1;
};

}  // namespace presswork
