/*
 * Drives one worker through repeated trips between the stack and a site, one phase step per frame.
 * Spawn must come first, as it records the home position, index and managers; starting work then
 * claims a site and a slot and begins a trip. The phases run from pick-up through loading,
 * walking, unloading and building, share a single countdown, and loop back while the site remains.
 * Being sent home or killed can cut in at any phase, so both undo every claim: the site's worker
 * entry, the slots and the carried units. A small animator turns the current clip into body and
 * arm motion.
 */
#include "src/warehouse/Worker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "src/production/OfferEvents.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/WarehouseManager.h"
#include "src/warehouse/WarehousePools.h"
#include "src/warehouse/WorkerManager.h"

namespace presswork {

// The switch has no default, so a compiler can warn when a new state is left out; a value outside
// the enum falls through to "Unknown".
const char* WorkerStateName(WorkerState state) {
  switch (state) {
    case WorkerState::WaitingForWork: return "WaitingForWork";
    case WorkerState::LoadingUnits: return "LoadingUnits";
    case WorkerState::Working: return "Working";
  }
  return "Unknown";
}

Worker* PickUpSlot::OccupiedWorker() const { return occupiedWorker_.Get(); }
// Overwrites whatever mark was there without checking, so a worker compares the occupant with
// itself before it clears a slot.
void PickUpSlot::SetOccupiedWorker(Worker* worker) { occupiedWorker_ = worker; }

// The model.

float WorkerAnimator::ClipSpeed() const {
  switch (current_) {
    case WorkerAnimationType::Walk: return walkSpeed_;
    case WorkerAnimationType::CarryWalk: return carryWalkSpeed_;
    // Only the two walking clips follow the movement speed; the others run at a steady rate.
    default: return 1;
  }
}

void WorkerAnimator::SetAnimationState(WorkerAnimationType type) {
  // An out-of-range value is ignored and the current clip goes on.
  if (type < WorkerAnimationType::Idle || type > WorkerAnimationType::Work) return;
  current_ = type;
  // Update turns the arm only in the working clips, so without this reset the arm would stay
  // frozen wherever its last swing ended.
  if (arm_) arm_->SetLocalEulerAngles({0, 0, 0});
}

void WorkerAnimator::Update() {
  // The factor is a full turn in radians, so a clip speed of 1 gives one bob a second, the bob
  // being the absolute sine of half the phase.
  phase_ += engine::Time::DeltaTime() * ClipSpeed() * 6.2831853f;
  // Keeps the phase small enough for an accurate sine. After 64 turns both the bob and the arm
  // swing have done whole cycles, so going back to zero shows no visible jump.
  if (phase_ > 6.2831853f * 64) phase_ = 0;
  const bool walking = current_ == WorkerAnimationType::Walk || current_ == WorkerAnimationType::CarryWalk;
  if (body_) body_->SetLocalPosition({0, walking ? 0.08f * std::abs(std::sin(phase_ * 0.5f)) : 0.0f, 0});
  const bool working = current_ == WorkerAnimationType::Work || current_ == WorkerAnimationType::LoadUnits;
  // The arm swings between -110 and -10 degrees, one and a half times a second.
  if (arm_ && working) arm_->SetLocalEulerAngles({-60.0f + 50.0f * std::sin(phase_ * 1.5f), 0, 0});
}

// The worker.

Worker::Worker(Links links, const WorkerDataAsset& data) : links_(std::move(links)), data_(data) {
  // Reserves for the largest load that UnitCapacity can allow, so the list need not grow during
  // trips.
  carryingUnits_.reserve(std::max<size_t>(links_.unitCarryLocations.size(), 8));
}

MenuUpgradeSystem* Worker::Menu() {
  // Looked up on first need and tried again on later calls while it is still missing. Callers have
  // fallback values for that time.
  if (!menu_) menu_ = Vantor::GetSystem<MenuUpgradeSystem>();
  return menu_.Get();
}

int32_t Worker::UnitCapacity() {
  MenuUpgradeSystem* menu = Menu();
  const int32_t capacity = menu ? menu->WorkerCarryingCapacity_Value() : 1;
  // Every unit needs a place on the model to sit.
  return std::clamp<int32_t>(capacity, 1, static_cast<int32_t>(std::max<size_t>(links_.unitCarryLocations.size(), 1)));
}

float Worker::TimePerWork() {
  MenuUpgradeSystem* menu = Menu();
  return menu ? menu->WorkerBuildingTime_Value() : 1.0f;
}

Construction* Worker::WorkingOn() const { return workingOn_.Get(); }

// The object must already stand at its place, since its position at this moment becomes the home
// it returns to.
void Worker::Spawn(float speedMultiplier, int32_t index, WorkerManager* manager, WarehouseManager* warehouse) {
  workerIndex_ = index;
  speedMultiplier_ = speedMultiplier;
  if (speedMultiplier > 1 && links_.speedParticles) links_.speedParticles->Emit(8);
  manager_ = manager;
  warehouse_ = warehouse;
  spawnPosition_ = GetTransform().Position();
  carryingUnits_.clear();
  // Comes after the multiplier is stored, as the speed is computed from it.
  UpdateMoveSpeed();
  PlayAnimation(WorkerAnimationType::Idle);
}

void Worker::UpdateMoveSpeed() {
  MenuUpgradeSystem* menu = Menu();
  // Without the upgrade system the base is 3, so a multiplier of 2 gives 6. The clip speeds are
  // rescaled from the same result to keep the steps in time with the movement.
  moveSpeed_ = (menu ? menu->WorkerSpeed_Value() : 3.0f) * speedMultiplier_;
  if (links_.animator)
    links_.animator->SetClipSpeeds(moveSpeed_ * data_.WalkAnimationSpeedMultiplier,
                                   moveSpeed_ * data_.CarryWalkAnimationSpeedMultiplier);
}

void Worker::PlayAnimation(WorkerAnimationType type) {
  if (links_.animator) links_.animator->SetAnimationState(type);
}

void Worker::StartWorkingOnConstruction(Construction* construction) {
  if (!construction) return;
  workingOn_ = construction;
  construction->AddWorker(this);
  // The slot nearest to where the worker stands now, kept for every trip.
  lastWorkSlot_ = construction->GetClosestAvailableWorkSlot(GetTransform().Position());
  if (lastWorkSlot_) lastWorkSlot_->SetOccupiedWorker(this);
  BeginTrip();
}

// Starts a trip with whatever is in hand. Capacity is at least one, so an empty-handed worker goes
// to the stack, while one with a full load skips it and heads for the site.
void Worker::BeginTrip() {
  if (static_cast<int32_t>(carryingUnits_.size()) < UnitCapacity()) {
    WorkerManager* manager = manager_.Get();
    // The slot may be null; the pick-up walk then goes to the spawn position instead.
    lastPickupSlot_ = manager ? manager->GetPickUpPointAtIndex(workerIndex_) : nullptr;
    if (lastPickupSlot_) lastPickupSlot_->SetOccupiedWorker(this);
    PlayAnimation(carryingUnits_.empty() ? WorkerAnimationType::Walk : WorkerAnimationType::CarryWalk);
    phase_ = Phase::ToPickUp;
  } else {
    state_ = WorkerState::Working;
    PlayAnimation(WorkerAnimationType::CarryWalk);
    phase_ = Phase::ToSite;
  }
}

// Heading and distance are measured on the ground plane, so a height difference does not tilt the
// worker or hold it back.
bool Worker::WalkTo(engine::Vector3 point, float dt) {
  engine::Transform& t = GetTransform();
  const engine::Vector3 here = t.Position();
  engine::Vector3 to = point - here;
  to.y = 0;
  // The threshold is compared with a squared length: a value of 0.04 would mean 0.2 units.
  // Returning here also avoids the division by a length near zero below.
  if (to.SqrLength() < data_.PositionDetectionThreshold) return true;
  const float length = to.Length();
  // The step is capped at the remaining distance, so a long frame cannot carry the worker past the
  // point.
  const float step = std::min(length, moveSpeed_ * dt);
  const engine::Vector3 direction = to * (1.0f / length);
  t.SetPosition(here + direction * step);
  t.SetRotation(engine::Quaternion::LookRotation(direction));
  // Height counts in this check. If the point lies at another height, the flat check at the start
  // of the next call reports the arrival.
  return (point - t.Position()).SqrLength() < data_.PositionDetectionThreshold;
}

// Each call handles only the phase it began in; a phase set here runs from the next frame. The
// timed phases count down the same timer, so whoever enters one must set it first.
void Worker::Update() {
  const float dt = engine::Time::DeltaTime();
  switch (phase_) {
    case Phase::Home:
      return;
    case Phase::WalkHome:
      if (WalkTo(spawnPosition_, dt)) {
        PlayAnimation(WorkerAnimationType::Idle);
        phase_ = Phase::Home;
      }
      return;
    case Phase::ToPickUp: {
      const engine::Vector3 slot = lastPickupSlot_ ? lastPickupSlot_->GetTransform().Position() : spawnPosition_;
      if (!WalkTo(slot, dt)) return;
      // Identity faces along +z, the direction in which the put-down point is then laid out.
      GetTransform().SetRotation(engine::Quaternion::Identity());
      state_ = WorkerState::LoadingUnits;
      PlayAnimation(WorkerAnimationType::Stand);
      // A fixed 0.75 seconds plus the delay from the data.
      timer_ = kTurnSeconds + data_.PreUnitLoadDelay + 0.5f;
      phase_ = Phase::PreLoad;
      return;
    }
    case Phase::PreLoad:
      timer_ -= dt;
      if (timer_ > 0) return;
      putDownPoint_ = GetTransform().Position() + engine::Vector3::Forward() * data_.ConstructionUnitPlaceGroundDistance;
      putDownPoint_.y = 0;
      PlayAnimation(WorkerAnimationType::LoadUnits);
      // The timer is already at or below zero here, so the first units are taken on the next
      // frame.
      phase_ = Phase::Loading;
      return;
    case Phase::Loading:
      StepLoading(dt);
      return;
    case Phase::PostLoad:
      timer_ -= dt;
      if (timer_ > 0) return;
      // Frees the pick-up slot once loading is over, but only if this worker is still the one
      // marked in it. The work slot is kept for later trips.
      if (lastPickupSlot_ && lastPickupSlot_->OccupiedWorker() == this) lastPickupSlot_->SetOccupiedWorker(nullptr);
      lastPickupSlot_ = nullptr;
      state_ = WorkerState::Working;
      PlayAnimation(WorkerAnimationType::CarryWalk);
      phase_ = Phase::ToSite;
      return;
    case Phase::ToSite: {
      // With no work slot the worker stands here with its load until it is given another order.
      if (!lastWorkSlot_) return;
      if (!WalkTo(lastWorkSlot_->GetTransform().Position(), dt)) return;
      GetTransform().SetRotation(lastWorkSlot_->GetTransform().Rotation());
      PlayAnimation(WorkerAnimationType::Work);
      PileUnits();
      // 0.3 * 2 + 0.5 = 1.1 seconds for the pile to settle before work starts.
      timer_ = unitJumpTime * 2 + 0.5f;
      phase_ = Phase::Unload;
      return;
    }
    case Phase::Unload:
      timer_ -= dt;
      if (timer_ > 0) return;
      if (links_.workParticles) links_.workParticles->Emit(6);
      // A base of 1 second under the speed offer takes 0.5. The multiplier is read when the timer
      // is set, so an offer that begins midway counts from the next unit.
      timer_ = TimePerWork() / speedMultiplier_;
      phase_ = Phase::Build;
      return;
    case Phase::Build: {
      timer_ -= dt;
      if (timer_ > 0) return;
      if (!carryingUnits_.empty()) {
        // The last unit lies on top of the pile, so the pile goes down from the top.
        ConstructionUnit* unit = carryingUnits_.back();
        // Removed from the list before anything else happens: if the progress call sends the
        // worker home, DropLoad then does not return this unit to the pool a second time.
        carryingUnits_.pop_back();
        if (WarehouseManager* warehouse = warehouse_.Get()) warehouse->DespawnConstructionUnit(unit);
        // The unit that completes the site changes its state, and the task pass that follows
        // may send this worker home at once: nothing of this trip runs after that.
        if (Construction* site = workingOn_.Get()) site->IncreaseProgress(1);
        // Being sent home, killed or given a new trip inside that call changes the phase, which is
        // how the interruption is noticed here.
        if (phase_ != Phase::Build) return;
      }
      if (!carryingUnits_.empty()) {
        if (links_.workParticles) links_.workParticles->Emit(6);
        timer_ = TimePerWork() / speedMultiplier_;
        return;
      }
      if (workingOn_) BeginTrip();
      return;
    }
  }
}

// Loading at the pick-up slot: units come off the top of the stack one by one (a short shrink
// and pop at the worker's feet each) until the load is full; with the stack short it waits.
void Worker::StepLoading(float dt) {
  timer_ -= dt;
  if (timer_ > 0) return;
  // Read again at every step, so a capacity upgrade bought during loading applies to this load.
  const int32_t capacity = UnitCapacity();
  const int32_t carried = static_cast<int32_t>(carryingUnits_.size());
  if (carried < capacity) {
    WarehouseManager* warehouse = warehouse_.Get();
    // New units are expected at the end of the list. With room for 5 and 2 in hand it asks for 3;
    // if 2 come, they are placed at heights 2 and 3, and the next step asks for 1 more.
    const int32_t taken = warehouse ? warehouse->GetClosestBoxes(capacity - carried, carryingUnits_) : 0;
    for (int32_t j = carried; j < carried + taken; ++j)
      carryingUnits_[static_cast<size_t>(j)]->GetTransform().SetPosition(putDownPoint_ + engine::Vector3{0, static_cast<float>(j), 0});
    // Two units take 2 * 0.1 * 2 = 0.4 seconds. When none were taken the timer is zero, so the
    // stack is tried again next frame.
    timer_ = static_cast<float>(taken) * unitPickupTime * 2;
    return;
  }
  // The load goes up onto the worker's carry places.
  for (size_t i = 0; i < carryingUnits_.size(); ++i) {
    engine::Transform* place = i < links_.unitCarryLocations.size() ? links_.unitCarryLocations[i] : nullptr;
    engine::Transform& unit = carryingUnits_[i]->GetTransform();
    // A unit without a carry place hangs from the worker itself. The local position and rotation
    // are cleared next, so each unit sits exactly on its parent.
    unit.SetParent(place ? place : &GetTransform(), false);
    unit.SetLocalPosition({});
    unit.SetLocalRotation(engine::Quaternion::Identity());
  }
  PlayAnimation(WorkerAnimationType::CarryStand);
  // 0.1 + 0.3 + 0.25 = 0.65 seconds plus the delay from the data.
  timer_ = unitPickupTime + unitJumpTime + 0.25f + data_.PostUnitLoadDelay;
  phase_ = Phase::PostLoad;
}

// The load comes down in a small pile just ahead of the worker.
void Worker::PileUnits() {
  engine::Vector3 p = GetTransform().Position() + engine::Vector3::Forward() * data_.ConstructionUnitPlaceGroundDistance;
  p.y = 0;
  for (size_t i = 0; i < carryingUnits_.size(); ++i) {
    engine::Transform& unit = carryingUnits_[i]->GetTransform();
    // Detached, so that the pile stays put whatever the worker's transform does afterwards.
    unit.SetParent(nullptr, true);
    // A small offset of at most 0.1 each way makes the pile uneven. It comes from the indices, not
    // from chance: the first unit of worker 0 gets 0 and 0.1.
    const float a = 0.1f * std::sin(static_cast<float>(i * 7 + workerIndex_)), b = 0.1f * std::cos(static_cast<float>(i * 5));
    unit.SetPosition({p.x + a, static_cast<float>(i), p.z + b});
    unit.SetRotation(engine::Quaternion::Identity());
  }
}

// Clears a slot's mark only where it still names this worker, so another worker's claim survives.
// The pointers are dropped either way, so a second call changes nothing.
void Worker::ReleaseSlots() {
  if (lastWorkSlot_ && lastWorkSlot_->OccupiedWorker() == this) lastWorkSlot_->SetOccupiedWorker(nullptr);
  if (lastPickupSlot_ && lastPickupSlot_->OccupiedWorker() == this) lastPickupSlot_->SetOccupiedWorker(nullptr);
  lastWorkSlot_ = nullptr;
  lastPickupSlot_ = nullptr;
}

// Units in the worker's hands go back to the pool, not to the stack.
void Worker::DropLoad() {
  WarehouseManager* warehouse = warehouse_.Get();
  for (ConstructionUnit* unit : carryingUnits_) {
    // Detached before it goes back, so no pooled unit remains a child of this worker.
    unit->GetTransform().SetParent(nullptr, true);
    if (warehouse) warehouse->DespawnConstructionUnit(unit);
  }
  carryingUnits_.clear();
}

void Worker::StopWorkingAndReturn() {
  // The site is told before the reference is reset, as it is reached through that reference.
  if (Construction* site = workingOn_.Get()) site->RemoveWorker(this);
  workingOn_.Reset();
  ReleaseSlots();
  // The units in hand are given up, so the next job starts empty-handed.
  DropLoad();
  state_ = WorkerState::WaitingForWork;
  PlayAnimation(WorkerAnimationType::Walk);
  phase_ = Phase::WalkHome;
}

// The same clean-up as going home, done before the object is destroyed so that neither the site
// nor a slot keeps a claim by this worker.
void Worker::Kill() {
  if (Construction* site = workingOn_.Get()) site->RemoveWorker(this);
  workingOn_.Reset();
  ReleaseSlots();
  DropLoad();
  // In this phase Update returns at once, should it still run before the object is gone.
  phase_ = Phase::Home;
  engine::Destroy(GetSceneObject());
}

// Offers that start or end while the worker is disabled are not heard; the multiplier passed to
// Spawn sets its starting value.
void Worker::OnEnable() {
  EventManager::RegisterHandler(this, &Worker::OnNewShoes);
  EventManager::RegisterHandler(this, &Worker::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &Worker::OnSpeedOfferDisable);
}

// Mirrors the registrations one for one; a handler added above needs its counterpart here.
void Worker::OnDisable() {
  EventManager::UnregisterHandler(this, &Worker::OnNewShoes);
  EventManager::UnregisterHandler(this, &Worker::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &Worker::OnSpeedOfferDisable);
}

void Worker::OnNewShoes(NewShoesUpgradeEvent&) { UpdateMoveSpeed(); }

void Worker::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) {
  // Set to 2 rather than multiplied, so a repeated event does not stack. It must come before the
  // speed update, which reads it.
  speedMultiplier_ = 2;
  UpdateMoveSpeed();
  if (links_.speedParticles) links_.speedParticles->Emit(8);
}

void Worker::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) {
  // Returns to 1 whatever multiplier Spawn was given.
  speedMultiplier_ = 1;
  UpdateMoveSpeed();
}

}  // namespace presswork
