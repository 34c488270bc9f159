#pragma once
// An agent of the town: a queue of commands run one after another, a movement controller that
// walks it and a renderer that scales it in and out. Subclasses only name the kind.

#include <array>
#include <cstddef>
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "src/town/agents/AgentCommands.h"
#include "src/town/agents/Path.h"

namespace presswork {

class AgentMovementController;
class IAgentRenderer;

class AgentController : public engine::Component {
 public:
  static constexpr size_t kMaxCommands = 8;

  explicit AgentController(AgentMovementController* movement = nullptr) : agentMovementController(movement) {}

  // Finds the renderer among the agent's children.
  void Awake() override;

  // Takes the next command and runs it; with none left the agent goes idle.
  void ExecuteCommandInTheQueue();
  // Activates the agent; with scale its renderer scales it in.
  void Revive(bool withScale);
  // The renderer scales it out; then the agent is deactivated and the callback runs.
  void DieOut(engine::TweenCallback callback);

  // Replaces the queue (at most kMaxCommands; the rest is dropped with an error).
  void SetCommands(std::initializer_list<IAgentCommand*> commands);
  size_t CommandCount() const { return count_; }
  // What the agent is doing: "GoPath", "GoBack", "Work", "IdleWait", "DieOut", or "Idle" when
  // its queue ran out.
  const char* CurrentCommandName() const;

  // The agent's own commands, refilled for every errand.
  GoPathAgentCommand& GoPathCommand() { return goPath_; }
  GoPathAgentCommand& GoBackCommand() { return goBack_; }
  WorkUnderConstructionAgentCommand& WorkCommand() { return work_; }
  IdleWaitCommand& IdleWaitAgentCommand() { return idleWait_; }
  DieOutCommand& DieOutAgentCommand() { return dieOut_; }

  AgentMovementController* agentMovementController = nullptr;
  IAgentRenderer* Renderer() const { return _agentRenderer; }

 private:
  void FinishDieOut();

  IAgentRenderer* _agentRenderer = nullptr;
  std::array<IAgentCommand*, kMaxCommands> _agentCommands{};
  size_t head_ = 0;
  size_t count_ = 0;
  const IAgentCommand* current_ = nullptr;
  GoPathAgentCommand goPath_{this};
  GoPathAgentCommand goBack_{this};
  WorkUnderConstructionAgentCommand work_{this};
  IdleWaitCommand idleWait_{this};
  DieOutCommand dieOut_{this};
  engine::TweenCallback dieOutCallback_;
};

class PedestrianAgentController final : public AgentController {
 public:
  using AgentController::AgentController;
};

class VehicleAgentController final : public AgentController {
 public:
  using AgentController::AgentController;
};

class LivingTownWorkerController final : public AgentController {
 public:
  using AgentController::AgentController;
  // The route of the current errand: where the worker stood, then the building's path.
  Path& Route() { return route_; }

 private:
  Path route_;
};

}  // namespace presswork
