#pragma once
// The two pooled objects of the warehouse meta: the construction unit (the box the warehouse
// releases and workers carry) and the floating label of the gold a site just paid, with their
// pool controllers. Both are handed out and taken back without allocating once the pool has
// grown.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "src/production/sheets/InGamePoolController.h"

namespace engine {
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace presswork {

class ConstructionUnit : public engine::Component {
 public:
  // Short names: assigning one to the renderer never allocates.
  static constexpr std::array<std::string_view, 3> kMaterials = {"Unit_Crate", "Unit_Brick", "Unit_Steel"};

  void Awake() override;
  void OnEnable() override { PickMaterial(); }
  void OnSpawn() { PickMaterial(); }
  void OnDespawn() {}

 private:
  void PickMaterial();
  engine::MeshRenderer* meshRenderer_ = nullptr;
};

// The warehouse owns its units for as long as it stands (the stack's units are counted in the
// save), so its pools stay out of the level's: unloading the level must not take them back.
class ConstructionUnitPoolController final
    : public BaseInGamePoolController<ConstructionUnit, ConstructionUnitPoolController> {
 public:
  using BaseInGamePoolController::BaseInGamePoolController;

 protected:
  void Initialize() override {}
  void DeInitialize() override {}
};

// The label rises by yMove and shrinks away over duration, then goes back to its pool.
class ConstructionProduct : public engine::Component {
 public:
  static constexpr std::string_view kTextFormat = "+{0}";

  void Awake() override;
  void OnSpawn();
  void OnDespawn() {}
  void SetCountData(float income);
  engine::TextMesh* Text() const { return text_; }

 private:
  engine::TextMesh* text_ = nullptr;
};

class ConstructionProductPoolController final
    : public BaseInGamePoolController<ConstructionProduct, ConstructionProductPoolController> {
 public:
  static constexpr float duration = 1;
  static constexpr float yMove = 5;

  using BaseInGamePoolController::BaseInGamePoolController;
  // A label at position, rising and vanishing.
  ConstructionProduct* SpawnLabel(engine::Vector3 position);

 protected:
  void Initialize() override {}
  void DeInitialize() override {}
};

// The unit and label templates the warehouse's pools make.
engine::Template ConstructionUnitTemplate();
engine::Template ConstructionProductTemplate();

}  // namespace presswork
