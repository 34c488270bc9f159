/*
 * Turns each queued command into calls on the agent, its movement controller, a building or a
 * manager, skipping a controller, building or manager that is unset.
 */
#include "src/town/agents/AgentCommands.h"

#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentMovementController.h"
#include "src/town/agents/AgentTown.h"
#include "src/town/agents/LivingTownAgentManagers.h"

namespace presswork {

void GoPathAgentCommand::Execute() {
  if (AgentMovementController* m = _agentController->agentMovementController) m->Move(_pathPoints);
}

void WorkUnderConstructionAgentCommand::Execute() {
  if (AgentMovementController* m = _agentController->agentMovementController) m->Work();
  if (_livingTownBuilding) _livingTownBuilding->SetWorkerAndStartConstruction();
}

void IdleWaitCommand::Execute() {
  if (AgentMovementController* m = _agentController->agentMovementController) m->Idle();
  if (!_nonWorkerAgentManager) return;
  _nonWorkerAgentManager->RemoveBusyAgent(*_agentController);
  _nonWorkerAgentManager->AddAvailableAgent(*_agentController);
}

void DieOutCommand::Execute() {
  AgentController* agent = _agentController;
  LivingTownBaseAgentManager* manager = _nonWorkerAgentManager;
  // The lambda copies both pointers, so it does not depend on this command's later refills. The
  // agent turns available only after it has shrunk and been deactivated, so it cannot be handed
  // out mid-shrink.
  agent->DieOut([agent, manager] {
    if (!manager) return;
    manager->RemoveBusyAgent(*agent);
    manager->AddAvailableAgent(*agent);
  });
}

}  // namespace presswork
