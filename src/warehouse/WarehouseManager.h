#pragma once
// The warehouse: once its building is in Production it releases a construction unit onto its
// short band every SmartBoxes seconds; each unit rides the band for four release intervals and
// drops onto the stack, a grid of blocks on the warehouse floor that workers take from at the
// top. The stack's size is saved; units on the band or in a worker's hands are not. At most 200
// units are on the stack and the band together.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/warehouse/SavedInt32.h"

namespace engine {
class Transform;
}

namespace presswork {

class Construction;
class ConstructionUnit;
class ConstructionUnitPoolController;
class MenuUpgradeSystem;
class Saver;

// The shape of one block of the stack grid.
class FindWarehouseStackPoint : public engine::Component {
 public:
  int32_t xSize = 2, ySize = 2, zSize = 5;
  int32_t StackUnitCapasity() const { return xSize * ySize * zSize; }
  // The grid offset of the n-th unit (from 0) from the stack's origin.
  engine::Vector3 SlotOffset(int32_t n) const;
};

class WarehouseManager : public engine::Component {
 public:
  static constexpr const char* spawnedConstructionUnitCountKey = "SpawnedConstructionUnitCountKey";
  static constexpr int32_t bandBoxCapacity = 4;
  static constexpr int32_t AllStackUnitCapasity = 200;
  static constexpr float kPopSeconds = 0.1f;

  struct Links {
    engine::Transform* constructionUnitsParent = nullptr;
    engine::Transform* spawnPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    Construction* construction = nullptr;  // the warehouse building
    Saver* saver = nullptr;
    ConstructionUnitPoolController* unitPool = nullptr;
  };

  WarehouseManager() = default;
  explicit WarehouseManager(Links links);

  int32_t SpawnCount() const { return static_cast<int32_t>(spawnConstructionUnitList_.size()); }
  int32_t UnitsOnBand() const { return activeBandBoxAnimationCount_; }
  // Moves up to count units from the top of the stack (newest first) to the end of out.
  int32_t GetClosestBoxes(int32_t count, std::vector<ConstructionUnit*>& out);
  void AddUnit(ConstructionUnit* unit);
  void RemoveUnit(ConstructionUnit* unit);
  void DespawnConstructionUnit(ConstructionUnit* unit);
  engine::Vector3 GetNextStackPosition() const;
  Construction* WarehouseConstruction() const { return links_.construction; }
  engine::Transform* StackOrigin() const { return links_.constructionUnitsParent; }
  bool Initialized() const { return initialized_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct BandUnit {
    ConstructionUnit* unit = nullptr;
    float elapsed = 0;
    float travel = 0;   // seconds along the band
    bool landed = false;
  };

  float SmartBoxesTime();
  void ReleaseUnit(float interval);
  void StepBand(float dt);
  void StoreCount();
  void Forget(ConstructionUnit* unit);

  Links links_;
  FindWarehouseStackPoint* findWarehouseStackPoint_ = nullptr;
  std::vector<ConstructionUnit*> spawnConstructionUnitList_;
  std::vector<BandUnit> band_;
  float timer_ = 0;
  engine::Ref<MenuUpgradeSystem> menuUpgradeSystem_;
  SavedInt32 savedCount_{spawnedConstructionUnitCountKey};
  int32_t activeBandBoxAnimationCount_ = 0;
  bool initialized_ = false;
};

}  // namespace presswork
