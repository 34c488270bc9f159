/*
 * Runs an agent's commands from a fixed ring of pointers. SetCommands replaces the queue but
 * starts nothing; each ExecuteCommandInTheQueue call runs one command, and the next waits for
 * another call. DieOut leaves the agent inactive, so Revive has to come before its next errand.
 */
#include "src/town/agents/AgentController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/town/agents/AgentMovementController.h"
#include "src/town/agents/AgentRenderers.h"

namespace presswork {
namespace {

// Searches depth first, an object's own components before its children, and passes over components
// being destroyed.
IAgentRenderer* FindRenderer(const engine::SceneObject& o) {
  for (const auto& c : o.Components())
    if (!c->IsDestroying())
      if (auto* r = dynamic_cast<IAgentRenderer*>(c.get())) return r;
  for (engine::Transform* child : o.GetTransform().Children())
    if (IAgentRenderer* r = FindRenderer(child->GetSceneObject())) return r;
  return nullptr;
}

}  // namespace

void AgentController::Awake() { _agentRenderer = FindRenderer(GetSceneObject()); }

void AgentController::ExecuteCommandInTheQueue() {
  if (count_ == 0) {
    engine::Log::Info("There is no command left!");
    current_ = nullptr;
    if (agentMovementController) agentMovementController->Idle();
    return;
  }
  IAgentCommand* command = _agentCommands[head_];
  // The slot, head and count are settled before Execute, because a command may refill the queue or
  // run the next one from inside that call. After slot 7 the head wraps to 0.
  _agentCommands[head_] = nullptr;
  head_ = (head_ + 1) % kMaxCommands;
  --count_;
  current_ = command;
  command->Execute();
}

const char* AgentController::CurrentCommandName() const {
  if (current_ == &goPath_) return "GoPath";
  if (current_ == &goBack_) return "GoBack";
  if (current_ == &work_) return "Work";
  if (current_ == &idleWait_) return "IdleWait";
  if (current_ == &dieOut_) return "DieOut";
  return "Idle";
}

void AgentController::SetCommands(std::initializer_list<IAgentCommand*> commands) {
  _agentCommands.fill(nullptr);
  head_ = 0;
  count_ = 0;
  for (IAgentCommand* c : commands) {
    if (!c) continue;
    if (count_ == kMaxCommands) {
      engine::Log::Error("Too many agent commands; the rest are dropped.");
      break;
    }
    _agentCommands[count_++] = c;
  }
}

void AgentController::Revive(bool withScale) {
  GetSceneObject().SetActive(true);
  if (withScale && _agentRenderer) _agentRenderer->ScaleIn();
}

void AgentController::DieOut(engine::TweenCallback callback) {
  dieOutCallback_ = std::move(callback);
  if (_agentRenderer)
    _agentRenderer->ScaleOut([this] { FinishDieOut(); });
  else
    FinishDieOut();
}

void AgentController::FinishDieOut() {
  // Deactivating disables the movement controller, which stops the movement tweens.
  GetSceneObject().SetActive(false);
  // The callback is moved out before it runs, so it can start another DieOut without its new
  // callback being wiped.
  engine::TweenCallback callback = std::move(dieOutCallback_);
  dieOutCallback_.Reset();
  if (callback) callback();
}

}  // namespace presswork
