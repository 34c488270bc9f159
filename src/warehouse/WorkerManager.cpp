/*
 * Keeps a pool of workers and matches it to construction sites. Initialize() starts the pool once,
 * from the start timer in Update(), a loaded level or a construction state change, whichever comes
 * first. From then on the task timer and the event handlers meet in UpdateWorkerTasks(), which
 * runs one pass over activeWorkers_: recall first, then assign. Upgrade events change the pool's
 * size before they ask for a pass.
 */
#include "src/warehouse/WorkerManager.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/production/OfferEvents.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/sdk/LevelEvents.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseEvents.h"

namespace presswork {
namespace {

// The seed is fixed, so a fresh instance repeats the same series of draws.
struct SpawnRandom {
  std::minstd_rand engine{0x3A71};
};

}  // namespace

WorkerManager::WorkerManager(Links links) : links_(std::move(links)) {
  activeWorkers_.reserve(16);
  ongoingConstructions_.reserve(16);
}

MenuUpgradeSystem* WorkerManager::Menu() {
  // An empty reference is looked up again on the next call, so a menu system that appears late is
  // still found; callers must handle null until then.
  if (!menu_) menu_ = Vantor::GetSystem<MenuUpgradeSystem>();
  return menu_.Get();
}

int32_t WorkerManager::ActiveWorkerCount() {
  MenuUpgradeSystem* menu = Menu();
  // Without a menu system one worker is wanted. With a value of 5, four spawn places and three
  // pick-up slots, the result is 3; if either list is empty it is 0.
  const int32_t wanted = menu ? menu->Worker_Value() : 1;
  // Each worker needs a place to start from and its own pick-up slot.
  const auto places = static_cast<int32_t>(std::min(links_.workerSpawnPlaces.size(), links_.pickUpSlots.size()));
  return std::clamp(wanted, 0, places);
}

std::vector<Worker*> WorkerManager::GetWorkersByState(WorkerState state) const {
  std::vector<Worker*> out;
  for (Worker* w : activeWorkers_)
    if (w->State() == state) out.push_back(w);
  return out;
}

PickUpSlot* WorkerManager::GetPickUpPointAtIndex(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < links_.pickUpSlots.size() ? links_.pickUpSlots[static_cast<size_t>(index)]
                                                                             : nullptr;
}

void WorkerManager::OnEnable() {
  // Every handler registered here is unregistered in OnDisable(), so the two lists must change
  // together.
  EventManager::RegisterHandler(this, &WorkerManager::OnLevelLoaded);
  EventManager::RegisterHandler(this, &WorkerManager::OnConstructionStateChanged);
  EventManager::RegisterHandler(this, &WorkerManager::OnExtraWorker);
  EventManager::RegisterHandler(this, &WorkerManager::OnAllUpgradesZeroed);
  EventManager::RegisterHandler(this, &WorkerManager::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &WorkerManager::OnSpeedOfferDisable);
}

void WorkerManager::OnDisable() {
  EventManager::UnregisterHandler(this, &WorkerManager::OnLevelLoaded);
  EventManager::UnregisterHandler(this, &WorkerManager::OnConstructionStateChanged);
  EventManager::UnregisterHandler(this, &WorkerManager::OnExtraWorker);
  EventManager::UnregisterHandler(this, &WorkerManager::OnAllUpgradesZeroed);
  EventManager::UnregisterHandler(this, &WorkerManager::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &WorkerManager::OnSpeedOfferDisable);
}

void WorkerManager::Update() {
  const float dt = engine::Time::DeltaTime();
  if (!isInitialized_) {
    startTimer_ += dt;
    if (startTimer_ >= kStartDelay) Initialize();
    return;
  }
  taskTimer_ += dt;
  if (taskTimer_ >= links_.data.TaskRefreshTimer) UpdateWorkerTasks();
}

void WorkerManager::Initialize() {
  if (isInitialized_) return;
  // Set before the spawning, so a handler that runs during it cannot enter a second time.
  isInitialized_ = true;
  workersParent_ = &engine::SceneObject::Create("Workers", &GetTransform()).GetTransform();
  SpawnWorkers();
  UpdateWorkerTasks();
}

void WorkerManager::SpawnWorkers() {
  // The parent exists only after Initialize(). An upgrade that arrives earlier spawns nothing
  // here, and Initialize() later reads the full count.
  if (!workersParent_) return;
  // A copy, because chosen places are erased from it: workers spawned in one call get different
  // entries, while a later call draws from the whole list again.
  std::vector<engine::Transform*> places = links_.workerSpawnPlaces;
  auto& random = engine::Engine::Get().Local<SpawnRandom>().engine;
  // Starts at the current pool size, so only the missing workers are made: with two active and
  // four wanted, indexes 2 and 3.
  for (int32_t index = static_cast<int32_t>(activeWorkers_.size()), n = ActiveWorkerCount(); index < n && !places.empty();
       ++index) {
    // Both bounds are inclusive, hence the minus one; the loop's check for an empty list keeps it
    // from wrapping around.
    std::uniform_int_distribution<size_t> pick(0, places.size() - 1);
    const size_t at = pick(random);
    engine::Transform* place = places[at];
    places.erase(places.begin() + static_cast<std::ptrdiff_t>(at));
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    engine::SceneObject& o = engine::Instantiate(links_.workerTemplate, workersParent_);
    o.GetTransform().SetPosition(place->Position());
    o.GetTransform().SetRotation(engine::Quaternion::Euler({0, angle(random), 0}));
    o.SetName("Worker" + std::to_string(index));
    Worker* worker = o.GetComponent<Worker>();
    if (!worker) continue;
    worker->Spawn(workerSpeedMultiplier_, index, this, links_.warehouse);
    activeWorkers_.push_back(worker);
  }
}

void WorkerManager::RemoveExtraWorkers() {
  const int32_t keep = ActiveWorkerCount();
  // Takes workers from the back, so those spawned first stay: with four active and one to keep,
  // the last three are killed.
  while (static_cast<int32_t>(activeWorkers_.size()) > keep) {
    activeWorkers_.back()->Kill();
    activeWorkers_.pop_back();
  }
}

void WorkerManager::UpdateWorkerTasks() {
  taskTimer_ = 0;
  TaskPass();
}

// The site under construction with the fewest units to build that has a free work slot.
Construction* WorkerManager::CheapestOpenSite() {
  if (!links_.constructionsManager) return nullptr;
  links_.constructionsManager->GetConstructionsByState(ConstructionState::UnderConstruction, ongoingConstructions_);
  // Equal costs in any order; a stable sort would take a buffer from the heap on every pass.
  std::sort(ongoingConstructions_.begin(), ongoingConstructions_.end(),
            [](Construction* a, Construction* b) { return a->BoxCost() < b->BoxCost(); });
  // The list is now in ascending cost, so the first free slot decides: for costs 3, 5 and 8 with
  // the first site full, the site costing 5 is returned.
  for (Construction* c : ongoingConstructions_)
    if (c->HasAvailableSlot()) return c;
  return nullptr;
}

void WorkerManager::TaskPass() {
  engine::Log::Info("Updating worker tasks 2");
  for (Worker* w : activeWorkers_) {
    if (w->State() == WorkerState::WaitingForWork) continue;
    Construction* site = w->WorkingOn();
    // Compares by the order of the enum: a state declared after UnderConstruction sends the worker
    // home, an earlier one does not. Reordering ConstructionState changes who is recalled.
    if (!site || static_cast<int32_t>(site->State()) > static_cast<int32_t>(ConstructionState::UnderConstruction))
      w->StopWorkingAndReturn();
  }
  // Runs after the recalls, so a recalled worker gets a new site in this pass only if it is
  // already waiting and has no site. The site is looked up again for each worker, because an
  // earlier assignment can change which slots are free.
  for (Worker* w : activeWorkers_) {
    if (w->State() != WorkerState::WaitingForWork || w->WorkingOn()) continue;
    if (Construction* site = CheapestOpenSite()) w->StartWorkingOnConstruction(site);
  }
}

void WorkerManager::OnLevelLoaded(LevelLoadedEvent&) { Initialize(); }

void WorkerManager::OnConstructionStateChanged(ConstructionStateChangedEvent&) {
  if (!isInitialized_) {
    Initialize();
    // Initialize() has already run a pass.
    return;
  }
  UpdateWorkerTasks();
}

void WorkerManager::OnExtraWorker(ExtraWorkerUpgradeEvent&) {
  SpawnWorkers();
  if (isInitialized_) UpdateWorkerTasks();
}

void WorkerManager::OnAllUpgradesZeroed(AllUpgradeValuesZeroedEvent&) {
  // Before the start the pool is empty, so this removes nothing.
  RemoveExtraWorkers();
  if (isInitialized_) UpdateWorkerTasks();
}

// SpawnWorkers() passes the multiplier on when it creates a worker.
void WorkerManager::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) { workerSpeedMultiplier_ = 2; }
void WorkerManager::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) { workerSpeedMultiplier_ = 1; }

}  // namespace presswork
