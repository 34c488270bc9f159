#pragma once
// The small show a purchase on the floor makes: sparks where a press machine, print machine or
// band was unlocked, and a punch of the upgraded machine's look with a few sparks on an upgrade.
// It listens to the purchase records, so it plays for the player's buys and rewarded grants
// alike and never on a load. It scales only meshes, never a button or a collider, so a tap
// during the show lands where it would without it.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace presswork {

struct UnlockMachineEvent;
struct UpgradeMachineEvent;

class MachineFlourish : public engine::Component {
 public:
  static constexpr float kPunch = 0.14f;
  static constexpr float kPunchSeconds = 0.4f;

  struct PressLooks {
    engine::Transform* look = nullptr;  // the press machine's meshes
    engine::ParticleSystem* sparks = nullptr;
    std::vector<engine::Transform*> printMachines;  // lane order
    std::vector<engine::ParticleSystem*> printSparks;
  };
  struct Links {
    std::vector<PressLooks> pressMachines;
    std::vector<engine::ParticleSystem*> bandSparks;  // band order
  };

  MachineFlourish() = default;
  explicit MachineFlourish(Links links) : links_(std::move(links)) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUnlock(UnlockMachineEvent& e);
  void OnUpgrade(UpgradeMachineEvent& e);
  static void Punch(engine::Transform* t);
  static void Sparks(engine::ParticleSystem* sparks, int bursts);
  const PressLooks* Press(int index) const;

  Links links_;
};

}  // namespace presswork
