/*
 * Walks an agent with a linear tween on its transform and tells a human's animator the matching
 * state. Move first kills the tweens on that transform, then FollowPath starts the new walk. Its
 * completion sends an event and runs the agent's next command, so the end of a walk is what moves
 * the queue on.
 */
#include "src/town/agents/AgentMovementController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentEvents.h"
#include "src/town/agents/AgentRenderers.h"

namespace presswork {
namespace {

engine::Transform* AgentTransform(AgentController* agent) { return agent ? &agent->GetTransform() : nullptr; }

IHumanAnimator* FindAnimator(const engine::SceneObject& o) {
  for (const auto& c : o.Components())
    if (!c->IsDestroying())
      if (auto* a = dynamic_cast<IHumanAnimator*>(c.get())) return a;
  for (engine::Transform* child : o.GetTransform().Children())
    if (IHumanAnimator* a = FindAnimator(child->GetSceneObject())) return a;
  return nullptr;
}

}  // namespace

// Overrides call this before FollowPath, so that an unfinished walk does not pull the same
// transform along with the new one.
void AgentMovementController::Move(std::span<const engine::Vector3> /*points*/) {
  if (engine::Transform* t = AgentTransform(_agentController)) engine::Engine::Get().Tweens().KillByTarget(*t);
}

void AgentMovementController::OnDisable() {
  if (engine::Transform* t = AgentTransform(_agentController)) engine::Engine::Get().Tweens().KillByTarget(*t);
}

void AgentMovementController::FollowPath(std::span<const engine::Vector3> points, float speed) {
  engine::Transform* t = AgentTransform(_agentController);
  if (!t) return;
  // A route starts where the agent stands; the path follower starts there itself, so a first
  // point on the spot is left out rather than making a segment of no length.
  if (!points.empty() && (points.front() - t->Position()).SqrLength() < 1e-8f) points = points.subspan(1);
  engine::PathOptions options;
  options.type = engine::PathType::Linear;
  options.lookAhead = 0.01f;
  AgentController* agent = _agentController;
  // Speed-based tweening takes the speed in place of a duration: 20 units at speed 4 last 5
  // seconds.
  engine::Engine::Get()
      .Tweens()
      .Path(*t, points, speed, options)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([agent] {
        // The event goes out before the next command starts, so listeners are told while the
        // finished walk is still the agent's current command.
        AgentMovementCompletedEvent::Create(agent).Send();
        agent->ExecuteCommandInTheQueue();
      });
}

void HumanAgentMovementController::OnEnable() {
  // The animator is looked up once and kept; if none was found, the next enable searches again.
  if (!_humanAnimator) _humanAnimator = FindAnimator(GetSceneObject());
}

void HumanAgentMovementController::Move(std::span<const engine::Vector3> points) {
  AgentMovementController::Move(points);
  if (_humanAnimator) _humanAnimator->Move(_speed);
  FollowPath(points, _speed);
}

void HumanAgentMovementController::Idle() {
  if (_humanAnimator) _humanAnimator->Idle();
}

void HumanAgentMovementController::Work() {
  if (_humanAnimator) _humanAnimator->Work();
}

void VehicleAgentMovementController::Move(std::span<const engine::Vector3> points) {
  AgentMovementController::Move(points);
  FollowPath(points, _speed);
}

}  // namespace presswork
