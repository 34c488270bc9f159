#pragma once
// The operations an agent runs one after another. Every agent owns one command of each kind and
// refills it for each queue, so giving an agent a new errand allocates nothing once its point
// storage has grown.

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace presswork {

class AgentController;
class IAgentWorkSite;
class LivingTownBaseAgentManager;

class IAgentCommand {
 public:
  virtual ~IAgentCommand() = default;
  virtual void Execute() = 0;
};

// Walks the points; the agent runs its next command at the end.
class GoPathAgentCommand final : public IAgentCommand {
 public:
  explicit GoPathAgentCommand(AgentController* agent) : _agentController(agent) {}
  void Execute() override;
  std::vector<engine::Vector3>& Points() { return _pathPoints; }
  const std::vector<engine::Vector3>& Points() const { return _pathPoints; }

 private:
  AgentController* _agentController;
  std::vector<engine::Vector3> _pathPoints;
};

// Plays the work state and starts the building's timer; the building moves the agent on.
class WorkUnderConstructionAgentCommand final : public IAgentCommand {
 public:
  explicit WorkUnderConstructionAgentCommand(AgentController* agent) : _agentController(agent) {}
  void Execute() override;
  void SetBuilding(IAgentWorkSite* building) { _livingTownBuilding = building; }
  IAgentWorkSite* Building() const { return _livingTownBuilding; }

 private:
  AgentController* _agentController;
  IAgentWorkSite* _livingTownBuilding = nullptr;
};

// Stands idle and returns the agent to its manager's available list.
class IdleWaitCommand final : public IAgentCommand {
 public:
  explicit IdleWaitCommand(AgentController* agent) : _agentController(agent) {}
  void Execute() override;
  void SetManager(LivingTownBaseAgentManager* manager) { _nonWorkerAgentManager = manager; }

 private:
  AgentController* _agentController;
  LivingTownBaseAgentManager* _nonWorkerAgentManager = nullptr;
};

// Shrinks the agent away, deactivates it and returns it to its manager's available list.
class DieOutCommand final : public IAgentCommand {
 public:
  explicit DieOutCommand(AgentController* agent) : _agentController(agent) {}
  void Execute() override;
  void SetManager(LivingTownBaseAgentManager* manager) { _nonWorkerAgentManager = manager; }

 private:
  AgentController* _agentController;
  LivingTownBaseAgentManager* _nonWorkerAgentManager = nullptr;
};

}  // namespace presswork
