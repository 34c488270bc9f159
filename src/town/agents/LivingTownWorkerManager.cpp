/*
 * Keeps the number of town workers up to the worker-count upgrade and hands free workers to
 * buildings that need construction. A building comes in through SendConstructionToWorker or
 * TeleportWorkerToConstruction and either gets a worker at once or joins that method's waiting
 * queue. The queues are served from AddAvailableAgent: a worker that becomes free goes to the
 * longest waiting building, and is announced as available when nobody waits.
 */
#include "src/town/agents/LivingTownWorkerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/framework/events/EventManager.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentEvents.h"
#include "src/town/agents/AgentTown.h"

namespace presswork {

LivingTownWorkerManager::LivingTownWorkerManager(Links links, std::vector<engine::Transform*> spawnPoints,
                                                 BuildingPathDictionary buildingPaths)
    : LivingTownBaseAgentManager(std::move(links)),
      _workerAgentSpawnPoint(std::move(spawnPoints)),
      _buildingPathDictionary(std::move(buildingPaths)) {}

// Covers a town whose worker area is already in production when the manager starts; a later
// purchase comes in through OnCityConstructionEnabled.
void LivingTownWorkerManager::Start() {
  if (_livingTownMetaView && _livingTownMetaView->IsWorkerAreaInProduction()) CreateWorkers();
}

void LivingTownWorkerManager::RegisterEvents() {
  EventManager::RegisterHandler(this, &LivingTownWorkerManager::OnWorkerCountIncreased);
}

void LivingTownWorkerManager::UnregisterEvents() {
  EventManager::UnregisterHandler(this, &LivingTownWorkerManager::OnWorkerCountIncreased);
}

void LivingTownWorkerManager::OnWorkerCountIncreased(LivingTownWorkerCountIncreasedEvent&) {
  if (_livingTownMetaView && _livingTownMetaView->IsWorkerAreaInProduction()) CreateWorkers();
}

float LivingTownWorkerManager::WorkerCountValue() {
  MenuUpgradeSystem* upgrades = Upgrades();
  return upgrades ? upgrades->LivingTownWorkerCount_Value() : 0;
}

void LivingTownWorkerManager::CreateWorkers() {
  const float target = WorkerCountValue();
  // Counting starts from the workers that exist, busy ones included, so a repeated call adds just
  // the difference: with one worker and a value of 3, i runs over 1 and 2 and takes those two
  // spawn points.
  for (int i = WorkerCount(); static_cast<float>(i) < target; ++i) {
    if (static_cast<size_t>(i) >= _workerAgentSpawnPoint.size() || !_workerAgentSpawnPoint[static_cast<size_t>(i)]) {
      engine::Log::Error("No spawn point for town worker " + std::to_string(i) + ".");
      return;
    }
    const engine::Transform& point = *_workerAgentSpawnPoint[static_cast<size_t>(i)];
    if (!InstantiateAgentController(point.Position(), point.Rotation())) return;
  }
}

void LivingTownWorkerManager::AddAvailableAgent(AgentController& agent) {
  // The worker must be in the available list before a waiter is served, because both assignment
  // methods look for theirs at the front of that list and would queue the building again if it
  // were empty.
  LivingTownBaseAgentManager::AddAvailableAgent(agent);
  if (!_firstPriorityWorkerWaiters.empty()) {
    IAgentWorkSite* building = _firstPriorityWorkerWaiters.front();
    _firstPriorityWorkerWaiters.pop_front();
    TeleportWorkerToConstruction(building);
  } else if (!_secondPriorityWorkerWaiters.empty()) {
    IAgentWorkSite* building = _secondPriorityWorkerWaiters.front();
    _secondPriorityWorkerWaiters.pop_front();
    SendConstructionToWorker(building);
  } else {
    WorkerAgentAvailableEvent::Create().Send();
  }
}

void LivingTownWorkerManager::RemoveAvailableAgent(AgentController& agent) {
  LivingTownBaseAgentManager::RemoveAvailableAgent(agent);
  WorkerAgentUnavailableEvent::Create().Send();
}

bool LivingTownWorkerManager::PrepareRoute(LivingTownWorkerController& worker, IAgentWorkSite* building) {
  auto it = _buildingPathDictionary.find(building);
  // Refusing a route with a null last transform here lets TeleportWorkerToConstruction use
  // Route().Last() without a check of its own.
  if (it == _buildingPathDictionary.end() || it->second.Empty() || !it->second.Last()) {
    engine::Log::Error("The town building has no worker path.");
    return false;
  }
  // The route begins at the worker's own transform, and paths read live positions. Both point
  // lists are therefore taken now, before the worker moves, so that the way back ends where it
  // stands at this moment.
  worker.Route().SetPath(&worker.GetTransform(), it->second);
  worker.Route().PathPoints(worker.GoPathCommand().Points());
  worker.Route().GetReversePathPoints(worker.GoBackCommand().Points());
  worker.WorkCommand().SetBuilding(building);
  worker.IdleWaitAgentCommand().SetManager(this);
  return true;
}

LivingTownWorkerController* LivingTownWorkerManager::SendConstructionToWorker(IAgentWorkSite* building) {
  if (!building) return nullptr;
  if (_availableAgents.empty()) {
    engine::Log::Warning("No available worker!");
    _secondPriorityWorkerWaiters.push_back(building);
    return nullptr;
  }
  auto* worker = dynamic_cast<LivingTownWorkerController*>(_availableAgents.front());
  if (!worker || !PrepareRoute(*worker, building)) return nullptr;
  building->SetWorkerController(worker);
  RemoveAvailableAgent(*worker);
  engine::Transform& t = worker->GetTransform();
  ReviveAgent(*worker, t.Position(), t.Rotation(),
              {&worker->GoPathCommand(), &worker->WorkCommand(), &worker->GoBackCommand(),
               &worker->IdleWaitAgentCommand()});
  return worker;
}

LivingTownWorkerController* LivingTownWorkerManager::TeleportWorkerToConstruction(IAgentWorkSite* building) {
  if (!building) return nullptr;
  if (_availableAgents.empty()) {
    engine::Log::Warning("No available worker for teleport construction!");
    _firstPriorityWorkerWaiters.push_back(building);
    return nullptr;
  }
  auto* worker = dynamic_cast<LivingTownWorkerController*>(_availableAgents.front());
  if (!worker || !PrepareRoute(*worker, building)) return nullptr;
  // The building must know its worker before ReviveAgent, which runs the first command at once;
  // here that is already the work command.
  building->SetWorkerController(worker);
  RemoveAvailableAgent(*worker);
  const engine::Transform* site = worker->Route().Last();
  ReviveAgent(*worker, site->Position(), site->Rotation(),
              {&worker->WorkCommand(), &worker->GoBackCommand(), &worker->IdleWaitAgentCommand()});
  return worker;
}

}  // namespace presswork
