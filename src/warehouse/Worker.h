#pragma once
// A warehouse worker. Sent by the worker manager to a construction under construction, it
// keeps one work slot there for every trip: it walks to its own pick-up slot at the stack,
// loads as many units as it can carry (waiting there while the stack is short), carries them to
// its slot, piles them and works them in one by one, and goes back for more until it is sent
// home. Each step is a phase of a small state machine stepped every frame, so a trip allocates
// nothing. How many workers there are, how much each carries, how fast it walks and how long a
// unit takes come from the gold upgrades; the speed offer doubles walking and working.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/warehouse/WarehouseData.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace presswork {

class Construction;
class ConstructionUnit;
class MenuUpgradeSystem;
class PickUpSlot;
class WarehouseManager;
class WorkerManager;
class WorkSlot;
class Worker;
struct NewShoesUpgradeEvent;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;

enum class WorkerState : int32_t { WaitingForWork = 0, LoadingUnits = 1, Working = 2 };
enum class WorkerAnimationType : int32_t { Idle = 0, Stand = 1, Walk = 2, CarryStand = 3, CarryWalk = 4, LoadUnits = 5, Work = 6 };

const char* WorkerStateName(WorkerState state);

// A spot beside the stack where one worker loads.
class PickUpSlot : public engine::Component {
 public:
  Worker* OccupiedWorker() const;
  void SetOccupiedWorker(Worker* worker);

 private:
  engine::Ref<Worker> occupiedWorker_;
};

// The worker's model: a bob while walking (faster with the clip speed), the load held up while
// carrying, a swinging arm while working.
class WorkerAnimator : public engine::Component {
 public:
  WorkerAnimator() = default;
  WorkerAnimator(engine::Transform* body, engine::Transform* arm) : body_(body), arm_(arm) {}

  void SetAnimationState(WorkerAnimationType type);
  WorkerAnimationType Current() const { return current_; }
  // Clip speeds per unit of walking speed (shared by every worker, as the data asset is).
  void SetClipSpeeds(float walk, float carryWalk) {
    walkSpeed_ = walk;
    carryWalkSpeed_ = carryWalk;
  }
  float ClipSpeed() const;

  void Update() override;

 private:
  engine::Transform* body_ = nullptr;  // authored
  engine::Transform* arm_ = nullptr;   // authored
  WorkerAnimationType current_ = WorkerAnimationType::Idle;
  float walkSpeed_ = 1, carryWalkSpeed_ = 1;
  float phase_ = 0;
};

class Worker : public engine::Component {
 public:
  static constexpr float unitPickupTime = 0.1f;
  static constexpr float unitJumpTime = 0.3f;
  static constexpr float kTurnSeconds = 0.25f;

  struct Links {
    std::vector<engine::Transform*> unitCarryLocations;
    engine::ParticleSystem* workParticles = nullptr;
    engine::ParticleSystem* speedParticles = nullptr;
    WorkerAnimator* animator = nullptr;
  };

  Worker() = default;
  Worker(Links links, const WorkerDataAsset& data);

  void Spawn(float speedMultiplier, int32_t index, WorkerManager* manager, WarehouseManager* warehouse);
  void StartWorkingOnConstruction(Construction* construction);
  void StopWorkingAndReturn();
  void Kill();

  Construction* WorkingOn() const;
  WorkerState State() const { return state_; }
  int32_t Index() const { return workerIndex_; }
  const std::vector<ConstructionUnit*>& CarryingUnits() const { return carryingUnits_; }
  float MoveSpeed() const { return moveSpeed_; }
  float SpeedMultiplier() const { return speedMultiplier_; }
  int32_t UnitCapacity();
  float TimePerWork();
  WorkerAnimator* Animator() const { return links_.animator; }
  engine::Vector3 SpawnPosition() const { return spawnPosition_; }

  void UpdateMoveSpeed();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class Phase : uint8_t { Home, WalkHome, ToPickUp, PreLoad, Loading, PostLoad, ToSite, Unload, Build };

  MenuUpgradeSystem* Menu();
  void BeginTrip();
  // One frame's walk toward the point; true on arrival.
  bool WalkTo(engine::Vector3 point, float dt);
  void StepLoading(float dt);
  void PileUnits();
  void ReleaseSlots();
  void DropLoad();
  void PlayAnimation(WorkerAnimationType type);
  void OnNewShoes(NewShoesUpgradeEvent& e);
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent& e);

  Links links_;
  WorkerDataAsset data_;
  engine::Ref<MenuUpgradeSystem> menu_;
  engine::Ref<WorkerManager> manager_;
  engine::Ref<WarehouseManager> warehouse_;
  engine::Ref<Construction> workingOn_;
  engine::Vector3 spawnPosition_;
  std::vector<ConstructionUnit*> carryingUnits_;
  WorkerState state_ = WorkerState::WaitingForWork;
  Phase phase_ = Phase::Home;
  float timer_ = 0;
  float speedMultiplier_ = 1;
  float moveSpeed_ = 3;
  WorkSlot* lastWorkSlot_ = nullptr;
  PickUpSlot* lastPickupSlot_ = nullptr;
  int32_t workerIndex_ = 0;
  engine::Vector3 putDownPoint_;
};

}  // namespace presswork
