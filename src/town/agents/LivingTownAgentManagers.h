#pragma once
// The owners of the town's agents: each keeps its agents in an available and a busy list,
// creates them from its templates (under itself) and reuses them. The pedestrian and vehicle
// managers spawn traffic on the town's routes, as many at once as the producing buildings allow.

#include <initializer_list>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace presswork {

class AgentController;
class AgentTaskHolder;
class IAgentCommand;
class IAgentTown;
class MenuUpgradeSystem;
struct AgentSpawnData;
struct NonWorkerAgentTaskData;

class LivingTownBaseAgentManager : public engine::Component {
 public:
  struct Links {
    IAgentTown* town = nullptr;                   // stands for the town's view
    const AgentSpawnData* spawnData = nullptr;    // traffic only
    std::vector<engine::Template> agentTemplates;  // one is picked uniformly per new agent
  };

  explicit LivingTownBaseAgentManager(Links links);

  void OnEnable() override { RegisterEvents(); }
  void OnDisable() override { UnregisterEvents(); }

  int AvailableAgentCount() const { return static_cast<int>(_availableAgents.size()); }
  int BusyAgentCount() const { return static_cast<int>(_busyAgents.size()); }
  const std::vector<AgentController*>& AvailableAgents() const { return _availableAgents; }
  const std::vector<AgentController*>& BusyAgents() const { return _busyAgents; }

  // Creates an agent from a random template under the manager and makes it available.
  AgentController* InstantiateAgentController(engine::Vector3 position, engine::Quaternion rotation);
  // Places the agent, gives it the queue, revives it with scale, marks it busy and runs the
  // queue's first command.
  void ReviveAgent(AgentController& agent, engine::Vector3 position, engine::Quaternion rotation,
                   std::initializer_list<IAgentCommand*> commands);
  void AddBusyAgent(AgentController& agent);
  void RemoveBusyAgent(AgentController& agent);

  virtual void RegisterEvents() {}
  virtual void UnregisterEvents() {}
  virtual void AddAvailableAgent(AgentController& agent);
  virtual void RemoveAvailableAgent(AgentController& agent);

 protected:
  MenuUpgradeSystem* Upgrades();

  IAgentTown* _livingTownMetaView;
  const AgentSpawnData* _agentSpawnData;
  std::vector<engine::Template> _agentControllerTemplates;
  std::vector<AgentController*> _availableAgents;
  std::vector<AgentController*> _busyAgents;
  MenuUpgradeSystem* _menuUpgradeSystem = nullptr;
};

class LivingTownNonWorkerAgentManager : public LivingTownBaseAgentManager {
 public:
  LivingTownNonWorkerAgentManager(Links links, const AgentTaskHolder* taskHolder);

  // Every frame: once the random wait has passed, spawns an agent when fewer are busy than the
  // producing buildings allow, and draws the next wait.
  void Update() override;
  // Sends an agent along the route at `pathindex` (-1: a random eligible one), then it dies out.
  // Answers the agent, or null when no route qualifies.
  AgentController* SpawnAgent(int pathindex = -1);

  virtual const NonWorkerAgentTaskData* GetTaskData(int /*pathindex*/) { return nullptr; }

 protected:
  const AgentTaskHolder* _agentTaskHolder;
  float _timePastedFromLastAgentSpawn = 0;
  float _newRandomWaitTimeForNextSpawn = 0;
};

class LivingTownPedestrianAgentManager final : public LivingTownNonWorkerAgentManager {
 public:
  using LivingTownNonWorkerAgentManager::LivingTownNonWorkerAgentManager;
  const NonWorkerAgentTaskData* GetTaskData(int pathindex) override;
};

class LivingTownVehicleAgentManager final : public LivingTownNonWorkerAgentManager {
 public:
  using LivingTownNonWorkerAgentManager::LivingTownNonWorkerAgentManager;
  const NonWorkerAgentTaskData* GetTaskData(int pathindex) override;
};

}  // namespace presswork
