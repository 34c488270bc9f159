#pragma once
// The looks of the town's agents. A renderer sits on the agent's model (a child of the agent),
// picks its look at random each time it is enabled, scales the model in and out, and, for
// humans, drives the animator. Tweens of a renderer stop when it is disabled.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace presswork {

class AgentAnimator;
struct AgentRenderData;

class IAgentRenderer {
 public:
  virtual void ScaleIn() = 0;
  virtual void ScaleOut(engine::TweenCallback callback) = 0;

 protected:
  ~IAgentRenderer() = default;
};

class IHumanAnimator {
 public:
  virtual void Move(float speed) = 0;
  virtual void Idle() = 0;
  virtual void Work() = 0;

 protected:
  ~IHumanAnimator() = default;
};

class HumanAgentRenderer : public engine::Component, public IAgentRenderer, public IHumanAnimator {
 public:
  static constexpr const char* STATE = "State";
  static constexpr const char* WALK_SPEED = "WalkSpeed";
  static constexpr int IDLE_STATE = 0;
  static constexpr int WALK_STATE = 1;
  static constexpr int WORK_STATE = 2;

  HumanAgentRenderer(engine::MeshRenderer* skinnedMeshRenderer, AgentAnimator* animator)
      : _skinnedMeshRenderer(skinnedMeshRenderer), _animator(animator) {}

  void ScaleIn() override;
  void ScaleOut(engine::TweenCallback callback) override;
  void Move(float speed) override;
  void Idle() override;
  void Work() override;
  void OnDisable() override;

 protected:
  engine::MeshRenderer* _skinnedMeshRenderer;
  AgentAnimator* _animator;
};

class PedestrianAgentRenderer : public HumanAgentRenderer {
 public:
  PedestrianAgentRenderer(engine::MeshRenderer* skinnedMeshRenderer, AgentAnimator* animator,
                          const AgentRenderData* renderData)
      : HumanAgentRenderer(skinnedMeshRenderer, animator), _agentRenderData(renderData) {}

  // Picks a character mesh uniformly at random.
  void OnEnable() override;
  virtual void SetCharacterSkin(int index);

 protected:
  const AgentRenderData* _agentRenderData;
};

// Accessory objects of the Rome look.
struct RomeAccessories {
  engine::SceneObject* crown = nullptr;
  engine::SceneObject* shield = nullptr;
  engine::SceneObject* sword0 = nullptr;
  engine::SceneObject* sword1 = nullptr;
};

// Crown for skins 0, 3 and 4 on a coin toss; shield exactly for skin 4; for skins 2, 4 and 5 one
// of the two swords, drawn by a coin toss.
class RomePedestrianAgentRenderer final : public PedestrianAgentRenderer {
 public:
  RomePedestrianAgentRenderer(engine::MeshRenderer* skinnedMeshRenderer, AgentAnimator* animator,
                              const AgentRenderData* renderData, RomeAccessories accessories)
      : PedestrianAgentRenderer(skinnedMeshRenderer, animator, renderData),
        _crown(accessories.crown), _shield(accessories.shield), _sword_0(accessories.sword0),
        _sword_1(accessories.sword1) {}

  void SetCharacterSkin(int index) override;

 private:
  engine::SceneObject* _crown;
  engine::SceneObject* _shield;
  engine::SceneObject* _sword_0;
  engine::SceneObject* _sword_1;
};

// Gadgets of the Future look, each shown on its own coin toss.
struct FutureAccessories {
  engine::MeshRenderer* headSet = nullptr;
  engine::MeshRenderer* headphone = nullptr;
  engine::MeshRenderer* vr = nullptr;
  engine::MeshRenderer* watch = nullptr;
  std::vector<std::string> headPhoneMeshes;
  std::vector<std::string> watchMeshes;
};

class FuturePedestrianAgentRenderer final : public PedestrianAgentRenderer {
 public:
  FuturePedestrianAgentRenderer(engine::MeshRenderer* skinnedMeshRenderer, AgentAnimator* animator,
                                const AgentRenderData* renderData, FutureAccessories accessories);

  // After the skin: headset, VR glasses, headphones, watch, in this order.
  void SetCharacterSkin(int index) override;

 private:
  engine::MeshRenderer* _headSetMeshFilter;
  engine::MeshRenderer* _headphoneMeshFilter;
  engine::MeshRenderer* _vrMeshFilter;
  engine::MeshRenderer* _watchMeshFilter;
  std::vector<std::string> _headPhoneMeshes;
  std::vector<std::string> _watchMeshes;
};

class WorkerAgentRenderer final : public HumanAgentRenderer {
 public:
  using HumanAgentRenderer::HumanAgentRenderer;
};

class VehicleAgentRenderer : public engine::Component, public IAgentRenderer {
 public:
  VehicleAgentRenderer(const AgentRenderData* renderData, engine::MeshRenderer* meshFilter)
      : _agentRenderData(renderData), _meshFilter(meshFilter) {}

  // Picks a vehicle mesh uniformly at random.
  void OnEnable() override;
  void OnDisable() override;
  void ScaleIn() override;
  void ScaleOut(engine::TweenCallback callback) override;
  virtual void SetSkin();

 protected:
  const std::string* RandomVehicleMesh() const;

  const AgentRenderData* _agentRenderData;
  engine::MeshRenderer* _meshFilter;
};

// Puts the vehicle mesh on its skinned renderer.
class RomeVehicleAgentRenderer final : public VehicleAgentRenderer {
 public:
  RomeVehicleAgentRenderer(const AgentRenderData* renderData, engine::MeshRenderer* skinnedMeshRenderer)
      : VehicleAgentRenderer(renderData, nullptr), _skinnedMeshRenderer(skinnedMeshRenderer) {}
  void SetSkin() override;

 private:
  engine::MeshRenderer* _skinnedMeshRenderer;
};

}  // namespace presswork
