#pragma once
// Walks an agent along points at a fixed speed. Humans tell their animator what they do;
// vehicles only move. Movement tweens are tagged with the agent's transform and stop when the
// controller is disabled.

#include <span>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace presswork {

class AgentController;
class IHumanAnimator;

class AgentMovementController : public engine::Component {
 public:
  explicit AgentMovementController(AgentController* agent = nullptr) : _agentController(agent) {}

  // Base: stops the agent's tweens.
  virtual void Move(std::span<const engine::Vector3> points);
  virtual void Idle() {}
  virtual void Work() {}

  void OnDisable() override;
  AgentController* Agent() const { return _agentController; }
  void SetAgent(AgentController* agent) { _agentController = agent; }

 protected:
  // Tweens the agent along the points at `speed` units per second; at the end sends
  // AgentMovementCompletedEvent and runs the agent's next command.
  void FollowPath(std::span<const engine::Vector3> points, float speed);

  AgentController* _agentController;
};

class HumanAgentMovementController final : public AgentMovementController {
 public:
  static constexpr float kDefaultSpeed = 4;
  explicit HumanAgentMovementController(AgentController* agent = nullptr, float speed = kDefaultSpeed)
      : AgentMovementController(agent), _speed(speed) {}

  void OnEnable() override;
  void Move(std::span<const engine::Vector3> points) override;
  void Idle() override;
  void Work() override;
  float Speed() const { return _speed; }

 private:
  IHumanAnimator* _humanAnimator = nullptr;
  float _speed;
};

class VehicleAgentMovementController final : public AgentMovementController {
 public:
  static constexpr float kDefaultSpeed = 10;
  explicit VehicleAgentMovementController(AgentController* agent = nullptr, float speed = kDefaultSpeed)
      : AgentMovementController(agent), _speed(speed) {}

  void Move(std::span<const engine::Vector3> points) override;
  float Speed() const { return _speed; }

 private:
  float _speed;
};

}  // namespace presswork
