#pragma once
// The town's workers. They exist once the worker area is bought, as many as the worker-count
// menu upgrade gives, and walk to buildings that are under construction, build them and walk
// back. A building finding no free worker waits: first priority for one whose worker had already
// arrived before a reload (the new worker is placed on site), second for one the worker must
// walk to; a worker that becomes free serves the first queue before the second.

#include <deque>
#include <vector>

#include "src/town/agents/AgentData.h"
#include "src/town/agents/LivingTownAgentManagers.h"

namespace engine {
class Transform;
}

namespace presswork {

class IAgentWorkSite;
class LivingTownWorkerController;
struct LivingTownWorkerCountIncreasedEvent;

class LivingTownWorkerManager : public LivingTownBaseAgentManager {
 public:
  LivingTownWorkerManager(Links links, std::vector<engine::Transform*> spawnPoints,
                          BuildingPathDictionary buildingPaths);

  // With the worker area in production, creates the workers at once.
  void Start() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;

  // A worker walks the building's route, works, walks back and waits; none free: the building
  // waits in the second-priority queue. Answers the worker, or null.
  LivingTownWorkerController* SendConstructionToWorker(IAgentWorkSite* building);
  // A worker is placed at the end of the building's route, working at once, then walks back and
  // waits; none free: the building waits in the first-priority queue. Answers the worker, or null.
  LivingTownWorkerController* TeleportWorkerToConstruction(IAgentWorkSite* building);

  void AddAvailableAgent(AgentController& agent) override;
  void RemoveAvailableAgent(AgentController& agent) override;

  // The worker area was bought: the workers are created, as many as the count says by then.
  void OnCityConstructionEnabled() { CreateWorkers(); }
  // A higher count adds workers only to a town that has them; before the worker area is bought
  // the count waits for it.
  void OnWorkerCountIncreased(LivingTownWorkerCountIncreasedEvent&);

  size_t FirstPriorityWaiterCount() const { return _firstPriorityWorkerWaiters.size(); }
  size_t SecondPriorityWaiterCount() const { return _secondPriorityWorkerWaiters.size(); }
  int WorkerCount() const { return AvailableAgentCount() + BusyAgentCount(); }

 protected:
  // The LivingTownWorkerCount menu upgrade's value.
  virtual float WorkerCountValue();

 private:
  // Creates workers at the next spawn points until the worker count is reached.
  void CreateWorkers();
  // Fills the worker's route and return path for the building; false without a route.
  bool PrepareRoute(LivingTownWorkerController& worker, IAgentWorkSite* building);

  std::vector<engine::Transform*> _workerAgentSpawnPoint;
  BuildingPathDictionary _buildingPathDictionary;
  std::deque<IAgentWorkSite*> _firstPriorityWorkerWaiters;
  std::deque<IAgentWorkSite*> _secondPriorityWorkerWaiters;
};

}  // namespace presswork
