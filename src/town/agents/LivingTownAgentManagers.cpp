/*
 * Keeps agents in an available and a busy list and sends traffic along the town's routes. Update
 * decides when a spawn is due, SpawnAgent gets a route from the derived manager's GetTaskData,
 * takes a waiting agent or creates one, and loads its commands. ReviveAgent then places the agent
 * and starts the queue. An agent has to leave the available list before it is revived, because
 * ReviveAgent only adds it to the busy one.
 */
#include "src/town/agents/LivingTownAgentManagers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/framework/systems/Vantor.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentData.h"
#include "src/town/agents/AgentRandom.h"
#include "src/town/agents/AgentTaskHolder.h"
#include "src/town/agents/AgentTown.h"

namespace presswork {
namespace {

// Traffic and workers of a town rarely exceed this; reserving keeps the lists from growing later.
constexpr size_t kReservedAgents = 32;

// Does nothing when the agent is absent. The order of the others is kept, so the front of the
// available list is the agent that has waited longest.
void Erase(std::vector<AgentController*>& list, AgentController* agent) {
  auto it = std::find(list.begin(), list.end(), agent);
  if (it != list.end()) list.erase(it);
}

}  // namespace

LivingTownBaseAgentManager::LivingTownBaseAgentManager(Links links)
    : _livingTownMetaView(links.town),
      _agentSpawnData(links.spawnData),
      _agentControllerTemplates(std::move(links.agentTemplates)) {
  _availableAgents.reserve(kReservedAgents);
  _busyAgents.reserve(kReservedAgents);
}

// Looked up on first use and then kept; while the lookup gives null, the next call tries again.
MenuUpgradeSystem* LivingTownBaseAgentManager::Upgrades() {
  if (!_menuUpgradeSystem) _menuUpgradeSystem = Vantor::GetSystem<MenuUpgradeSystem>();
  return _menuUpgradeSystem;
}

AgentController* LivingTownBaseAgentManager::InstantiateAgentController(engine::Vector3 position,
                                                                        engine::Quaternion rotation) {
  if (_agentControllerTemplates.empty()) {
    engine::Log::Error("The agent manager has no agent templates.");
    return nullptr;
  }
  const engine::Template& t = _agentControllerTemplates[AgentRandom::Index(_agentControllerTemplates.size())];
  engine::SceneObject& o = engine::Instantiate(t, position, rotation, &GetTransform());
  AgentController* agent = o.GetComponent<AgentController>();
  if (!agent) {
    engine::Log::Error("The agent template '" + t.name + "' has no agent controller.");
    return nullptr;
  }
  // This call is virtual: the worker manager's override may give the new agent a job at once, so
  // it can already be busy when it is returned.
  AddAvailableAgent(*agent);
  return agent;
}

void LivingTownBaseAgentManager::ReviveAgent(AgentController& agent, engine::Vector3 position,
                                             engine::Quaternion rotation,
                                             std::initializer_list<IAgentCommand*> commands) {
  agent.GetTransform().SetPosition(position);
  agent.GetTransform().SetRotation(rotation);
  agent.SetCommands(commands);
  agent.Revive(true);
  // Marked busy before the first command runs, so the lists are already right for whatever that
  // command sets off.
  AddBusyAgent(agent);
  agent.ExecuteCommandInTheQueue();
}

// Adding twice has no effect. A duplicate would inflate the busy count, which Update compares with
// the allowed number.
void LivingTownBaseAgentManager::AddBusyAgent(AgentController& agent) {
  if (std::find(_busyAgents.begin(), _busyAgents.end(), &agent) == _busyAgents.end()) _busyAgents.push_back(&agent);
}

void LivingTownBaseAgentManager::RemoveBusyAgent(AgentController& agent) { Erase(_busyAgents, &agent); }

void LivingTownBaseAgentManager::AddAvailableAgent(AgentController& agent) {
  if (std::find(_availableAgents.begin(), _availableAgents.end(), &agent) == _availableAgents.end())
    _availableAgents.push_back(&agent);
}

void LivingTownBaseAgentManager::RemoveAvailableAgent(AgentController& agent) { Erase(_availableAgents, &agent); }

LivingTownNonWorkerAgentManager::LivingTownNonWorkerAgentManager(Links links, const AgentTaskHolder* taskHolder)
    : LivingTownBaseAgentManager(std::move(links)), _agentTaskHolder(taskHolder) {}

// One elapsed wait gives at most one spawn attempt. With 5 agents allowed and 4 busy, one is
// spawned; with 5 busy, none is, but the timer still restarts with a new wait. The first wait is
// 0, so the first frame with a positive delta time already tries. Without spawn data the allowed
// number is 0 and nothing spawns.
void LivingTownNonWorkerAgentManager::Update() {
  _timePastedFromLastAgentSpawn += engine::Engine::Get().GetTime().deltaTime;
  if (!(_timePastedFromLastAgentSpawn > _newRandomWaitTimeForNextSpawn)) return;
  const int producing = _livingTownMetaView ? _livingTownMetaView->ProductionBuildingCount() : 0;
  const int allowed = _agentSpawnData ? _agentSpawnData->ConcurrentAgentCount(producing) : 0;
  if (BusyAgentCount() < allowed) SpawnAgent(-1);
  if (_agentSpawnData)
    _newRandomWaitTimeForNextSpawn = AgentRandom::Range(_agentSpawnData->_newPathSelectionDelayRandomness.x,
                                                        _agentSpawnData->_newPathSelectionDelayRandomness.y);
  _timePastedFromLastAgentSpawn = 0;
}

// The route is checked before an agent is taken, so a missing task, an empty path or a null first
// point leaves both lists untouched.
AgentController* LivingTownNonWorkerAgentManager::SpawnAgent(int pathindex) {
  const NonWorkerAgentTaskData* task = GetTaskData(pathindex);
  if (!task || task->_path.Empty()) return nullptr;
  const engine::Transform* first = task->_path.Transforms().front();
  if (!first) return nullptr;
  const engine::Vector3 start = first->Position();
  const engine::Quaternion rotation = first->Rotation();
  AgentController* agent = _availableAgents.empty() ? InstantiateAgentController(start, rotation)
                                                    : _availableAgents.front();
  if (!agent) return nullptr;
  // The path points and the manager must be set before ReviveAgent, which starts the go command
  // straight away.
  task->_path.PathPoints(agent->GoPathCommand().Points());
  agent->DieOutAgentCommand().SetManager(this);
  // Needed for a new agent too, since InstantiateAgentController has just put it in the available
  // list.
  RemoveAvailableAgent(*agent);
  ReviveAgent(*agent, start, rotation, {&agent->GoPathCommand(), &agent->DieOutAgentCommand()});
  return agent;
}

namespace {

// The negative test comes before the cast, which would turn -1 into a huge index. With 3 tasks,
// index 2 gives the last one and 3 gives null. The result points into the holder's vector.
template <class T>
const NonWorkerAgentTaskData* TaskAt(const std::vector<T>& tasks, int pathindex) {
  if (pathindex < 0 || static_cast<size_t>(pathindex) >= tasks.size()) return nullptr;
  return &tasks[static_cast<size_t>(pathindex)];
}

}  // namespace

// Only the random draw looks at eligibility; an explicit index returns its route whether or not
// the required buildings produce.
const NonWorkerAgentTaskData* LivingTownPedestrianAgentManager::GetTaskData(int pathindex) {
  if (!_agentTaskHolder) return nullptr;
  if (pathindex < 0) return _agentTaskHolder->GetPedestrianRandomTask();
  return TaskAt(_agentTaskHolder->PedestrianTasks(), pathindex);
}

const NonWorkerAgentTaskData* LivingTownVehicleAgentManager::GetTaskData(int pathindex) {
  if (!_agentTaskHolder) return nullptr;
  if (pathindex < 0) return _agentTaskHolder->GetVehicleRandomTask();
  return TaskAt(_agentTaskHolder->VehicleTasks(), pathindex);
}

}  // namespace presswork
