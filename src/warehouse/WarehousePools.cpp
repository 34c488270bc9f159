/*
 * Gives the pooled units and income labels their look on each reuse, and builds the templates they
 * are made from. A unit draws a random material whenever it is enabled or spawned. A label picks
 * its colour on spawn, gets its text from SetCountData, and is sent back to the pool by the end of
 * its own shrink tween.
 */
#include "src/warehouse/WarehousePools.h"

#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "src/framework/NumberFormatting.h"
#include "src/production/MachineSystem.h"

namespace presswork {
namespace {

struct UnitLookRandom {
  // The fixed seed makes the order of draws repeat with each new generator.
  std::minstd_rand engine{0xB0C5};
};

// A label's own gold colour, brighter while the income offer doubles the payouts.
constexpr engine::Color kIncomeColour{1.0f, 0.86f, 0.25f, 1};
constexpr engine::Color kOfferIncomeColour{1.0f, 0.55f, 0.95f, 1};

}  // namespace

void ConstructionUnit::Awake() { meshRenderer_ = GetSceneObject().GetComponentInChildren<engine::MeshRenderer>(true); }

void ConstructionUnit::PickMaterial() {
  if (!meshRenderer_ || !engine::Engine::Exists()) return;
  // Both bounds are inclusive, hence the minus one: three materials give 0 to 2.
  std::uniform_int_distribution<size_t> pick(0, kMaterials.size() - 1);
  meshRenderer_->material.assign(kMaterials[pick(engine::Engine::Get().Local<UnitLookRandom>().engine)]);
}

void ConstructionProduct::Awake() { text_ = GetSceneObject().GetComponentInChildren<engine::TextMesh>(true); }

void ConstructionProduct::OnSpawn() {
  const MachineSystem* machines = Vantor::FindSystem<MachineSystem>();
  // A reused label keeps its last colour, so it is set on each spawn; an offer that starts or ends
  // later does not recolour it.
  if (text_) text_->color = machines && machines->GetIncomeOfferMultiplier() != 1 ? kOfferIncomeColour : kIncomeColour;
}

void ConstructionProduct::SetCountData(float income) {
  if (!text_) return;
  std::string format(kTextFormat);
  // Swaps the three characters of the placeholder for the number and keeps the plus sign. The
  // format must contain {0}, or replace throws.
  text_->text = format.replace(format.find("{0}"), 3, FloatExtentions::AbbrivateNum(income));
}

ConstructionProduct* ConstructionProductPoolController::SpawnLabel(engine::Vector3 position) {
  ConstructionProduct* label = Spawn(position, engine::Quaternion::Identity());
  if (!label) return nullptr;
  engine::Transform& t = label->GetTransform();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // Leftover tweens on a reused label would fight the new ones over its position and scale.
  tweens.KillByTarget(t);
  t.SetLocalScale(engine::Vector3::One());
  tweens.Move(t, position + engine::Vector3{0, yMove, 0}, duration).SetEase(engine::Ease::OutQuad);
  // The callback fires a second later, when the controller may be gone, so it holds a Ref and
  // checks it before despawning.
  engine::Ref<ConstructionProductPoolController> self(this);
  tweens.Scale(t, 0.0f, duration).SetEase(engine::Ease::InBack).OnComplete([self, label] {
    if (ConstructionProductPoolController* pools = self.Get()) pools->Despawn(label);
  });
  return label;
}

engine::Template ConstructionUnitTemplate() {
  return {"ConstructionUnit", [](engine::SceneObject& root) {
            // The model is created before the ConstructionUnit is added, because that component's
            // Awake looks among the children for the renderer and keeps the pointer.
            engine::SceneObject& model = engine::SceneObject::Create("Model", &root.GetTransform());
            model.AddComponent<engine::MeshRenderer>("Warehouse_Unit", std::string(ConstructionUnit::kMaterials[0]));
            root.AddComponent<ConstructionUnit>();
          }};
}

engine::Template ConstructionProductTemplate() {
  return {"ConstructionProduct", [](engine::SceneObject& root) {
            auto& text = root.AddComponent<engine::TextMesh>();
            text.color = kIncomeColour;
            root.AddComponent<ConstructionProduct>();
          }};
}

}  // namespace presswork
