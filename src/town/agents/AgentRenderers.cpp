/*
 * Scales agents in and out, dresses them and turns movement states into animator parameters.
 * Pedestrians and vehicles pick a look whenever they are enabled, so a reused agent can come back
 * looking different. Scale tweens are keyed by the renderer's own transform: a new scaling
 * replaces the running one, and disabling stops it.
 */
#include "src/town/agents/AgentRenderers.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "src/town/agents/AgentAnimator.h"
#include "src/town/agents/AgentData.h"
#include "src/town/agents/AgentRandom.h"

namespace presswork {
namespace {

constexpr float kHumanScaleIn = 0.3f;
constexpr float kHumanScaleOut = 0.15f;
constexpr float kVehicleScaleIn = 0.2f;
constexpr float kVehicleScaleOut = 0.1f;

// Killing first keeps an unfinished scale-out from shrinking the model again. The scale then
// starts from zero, and OutBack carries it slightly past full size before it settles at 1.
void ScaleModelIn(engine::Transform& model, float duration) {
  auto& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(model);
  model.SetLocalScale(engine::Vector3::Zero());
  tweens.Scale(model, 1.0f, duration).SetEase(engine::Ease::OutBack);
}

// Starts from the current scale, so a model caught halfway through scaling in shrinks from there
// without a jump. The callback is tied to the tween's completion.
void ScaleModelOut(engine::Transform& model, float duration, engine::TweenCallback&& callback) {
  auto& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(model);
  tweens.Scale(model, 0.0f, duration).SetEase(engine::Ease::InBack).OnComplete(std::move(callback));
}

void SetShown(engine::SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

void SetShown(engine::MeshRenderer* r, bool shown) {
  if (r) r->SetEnabled(shown);
}

// An empty list leaves the present mesh in place.
void SetMesh(engine::MeshRenderer* r, const std::vector<std::string>& meshes) {
  if (r && !meshes.empty()) r->mesh = meshes[AgentRandom::Index(meshes.size())];
}

}  // namespace

void HumanAgentRenderer::ScaleIn() { ScaleModelIn(GetTransform(), kHumanScaleIn); }

void HumanAgentRenderer::ScaleOut(engine::TweenCallback callback) {
  ScaleModelOut(GetTransform(), kHumanScaleOut, std::move(callback));
}

void HumanAgentRenderer::Move(float speed) {
  if (!_animator) return;
  _animator->SetInteger(STATE, WALK_STATE);
  // The animator value is 1 at 1.5 units per second; a speed of 4 gives about 2.67.
  _animator->SetFloat(WALK_SPEED, speed / 1.5f);
}

void HumanAgentRenderer::Idle() {
  if (_animator) _animator->SetInteger(STATE, IDLE_STATE);
}

void HumanAgentRenderer::Work() {
  if (_animator) _animator->SetInteger(STATE, WORK_STATE);
}

void HumanAgentRenderer::OnDisable() { engine::Engine::Get().Tweens().KillByTarget(GetTransform()); }

void PedestrianAgentRenderer::OnEnable() {
  // With no meshes to choose from, this returns before the accessories are touched.
  if (!_agentRenderData || _agentRenderData->_characterMeshes.empty()) return;
  SetCharacterSkin(static_cast<int>(AgentRandom::Index(_agentRenderData->_characterMeshes.size())));
}

void PedestrianAgentRenderer::SetCharacterSkin(int index) {
  if (!_skinnedMeshRenderer || !_agentRenderData) return;
  const auto& meshes = _agentRenderData->_characterMeshes;
  // An index outside the list keeps the present mesh.
  if (index >= 0 && static_cast<size_t>(index) < meshes.size())
    _skinnedMeshRenderer->mesh = meshes[static_cast<size_t>(index)];
}

// Accessories depend on the index, so reordering _characterMeshes changes which mesh wears what.
// Index 4 has the shield, one of the two swords and a crown half the time; index 1 has none of
// them.
void RomePedestrianAgentRenderer::SetCharacterSkin(int index) {
  PedestrianAgentRenderer::SetCharacterSkin(index);
  // The coin is tossed only for indices 0, 3 and 4, so the number of random draws varies with the
  // look.
  SetShown(_crown, (index == 0 || index == 3 || index == 4) && AgentRandom::CoinToss());
  SetShown(_shield, index == 4);
  if (index == 2 || index == 4 || index == 5) {
    const bool second = AgentRandom::CoinToss();
    SetShown(_sword_0, !second);
    SetShown(_sword_1, second);
  } else {
    // Both swords are hidden explicitly, since an earlier look may have left one showing.
    SetShown(_sword_0, false);
    SetShown(_sword_1, false);
  }
}

FuturePedestrianAgentRenderer::FuturePedestrianAgentRenderer(engine::MeshRenderer* skinnedMeshRenderer,
                                                             AgentAnimator* animator,
                                                             const AgentRenderData* renderData,
                                                             FutureAccessories accessories)
    : PedestrianAgentRenderer(skinnedMeshRenderer, animator, renderData),
      _headSetMeshFilter(accessories.headSet),
      _headphoneMeshFilter(accessories.headphone),
      _vrMeshFilter(accessories.vr),
      _watchMeshFilter(accessories.watch),
      _headPhoneMeshes(std::move(accessories.headPhoneMeshes)),
      _watchMeshes(std::move(accessories.watchMeshes)) {}

// The index picks only the body mesh. Each accessory has its own coin toss, so the headset,
// headphones and VR piece can appear together.
void FuturePedestrianAgentRenderer::SetCharacterSkin(int index) {
  PedestrianAgentRenderer::SetCharacterSkin(index);
  SetShown(_headSetMeshFilter, AgentRandom::CoinToss());
  SetShown(_vrMeshFilter, AgentRandom::CoinToss());
  const bool headphones = AgentRandom::CoinToss();
  SetShown(_headphoneMeshFilter, headphones);
  // A mesh is drawn only for an accessory that is shown.
  if (headphones) SetMesh(_headphoneMeshFilter, _headPhoneMeshes);
  const bool watch = AgentRandom::CoinToss();
  SetShown(_watchMeshFilter, watch);
  if (watch) SetMesh(_watchMeshFilter, _watchMeshes);
}

void VehicleAgentRenderer::OnEnable() { SetSkin(); }

void VehicleAgentRenderer::OnDisable() { engine::Engine::Get().Tweens().KillByTarget(GetTransform()); }

void VehicleAgentRenderer::ScaleIn() { ScaleModelIn(GetTransform(), kVehicleScaleIn); }

void VehicleAgentRenderer::ScaleOut(engine::TweenCallback callback) {
  ScaleModelOut(GetTransform(), kVehicleScaleOut, std::move(callback));
}

// The pointer leads into the shared render data, so it should be used at once and not kept across
// changes to the list.
const std::string* VehicleAgentRenderer::RandomVehicleMesh() const {
  if (!_agentRenderData || _agentRenderData->_vehicleMeshes.empty()) return nullptr;
  return &_agentRenderData->_vehicleMeshes[AgentRandom::Index(_agentRenderData->_vehicleMeshes.size())];
}

void VehicleAgentRenderer::SetSkin() {
  if (const std::string* mesh = RandomVehicleMesh(); mesh && _meshFilter) _meshFilter->mesh = *mesh;
}

// Makes the same random pick as the base, but writes it to the skinned renderer instead of
// _meshFilter.
void RomeVehicleAgentRenderer::SetSkin() {
  if (const std::string* mesh = RandomVehicleMesh(); mesh && _skinnedMeshRenderer) _skinnedMeshRenderer->mesh = *mesh;
}

}  // namespace presswork
