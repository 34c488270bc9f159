/*
 * Moves units from the band to the stack and out to whoever takes them. Update first advances the
 * band, then releases a new unit when the timer and the cap allow. A landed unit joins the stack
 * list while its band entry lives on for the pop back to size, so for a moment it is in both
 * lists, and taking or despawning it must clear both. List order is slot order, and each change of
 * the list through AddUnit or RemoveUnit saves the new count.
 */
#include "src/warehouse/WarehouseManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/WarehousePools.h"

namespace presswork {

// Fills x first, then z, then y, then starts another block 2.5 further along x. With the default 2
// x 2 x 5, unit 0 sits at (-1.5, 0, -6), unit 13 at (-0.5, 1, -5) and unit 20, the first of the
// second block, at (1, 0, -6). Sizes below 1 count as 1, which keeps the divisions valid.
engine::Vector3 FindWarehouseStackPoint::SlotOffset(int32_t n) const {
  const int32_t X = std::max(xSize, 1), Y = std::max(ySize, 1), Z = std::max(zSize, 1);
  const float x = static_cast<float>(n % X) - (static_cast<float>(X - 1) * 0.5f + 1) + static_cast<float>(n / (X * Y * Z)) * 2.5f;
  const float y = static_cast<float>((n / (X * Z)) % Y);
  const float z = static_cast<float>((n / X) % Z) - static_cast<float>(Z - 1) * 0.5f - 4;
  return {x, y, z};
}

WarehouseManager::WarehouseManager(Links links) : links_(links) {
  spawnConstructionUnitList_.reserve(AllStackUnitCapasity + 16);
  band_.reserve(32);
}

// Falls back to 2 seconds when the system is absent or gives no positive time; a zero interval
// would release a unit every frame with no travel time.
float WarehouseManager::SmartBoxesTime() {
  if (!menuUpgradeSystem_) menuUpgradeSystem_ = Vantor::GetSystem<MenuUpgradeSystem>();
  MenuUpgradeSystem* menu = menuUpgradeSystem_.Get();
  const float t = menu ? menu->SmartBoxesTime_Value() : 2.0f;
  return t > 0 ? t : 2.0f;
}

void WarehouseManager::Start() {
  // Starting with a full timer lets the first unit go as soon as the building produces, not one
  // interval later.
  timer_ = SmartBoxesTime();
  findWarehouseStackPoint_ = GetSceneObject().GetComponent<FindWarehouseStackPoint>();
  if (!findWarehouseStackPoint_) findWarehouseStackPoint_ = &GetSceneObject().AddComponent<FindWarehouseStackPoint>();
  // Taken into a local before the loop, because each AddUnit below overwrites the saved count with
  // 1, 2 and so on.
  const int32_t stored = std::max(0, savedCount_.Read(links_.saver, 0));
  const engine::Vector3 origin = links_.constructionUnitsParent ? links_.constructionUnitsParent->Position() : engine::Vector3{};
  for (int32_t i = 0; i < stored && links_.unitPool; ++i)
    if (ConstructionUnit* unit = links_.unitPool->Spawn(origin, GetTransform().Rotation())) AddUnit(unit);
  initialized_ = true;
}

engine::Vector3 WarehouseManager::GetNextStackPosition() const {
  const engine::Vector3 origin = links_.constructionUnitsParent ? links_.constructionUnitsParent->Position() : engine::Vector3{};
  return origin + (findWarehouseStackPoint_ ? findWarehouseStackPoint_->SlotOffset(SpawnCount()) : engine::Vector3{});
}

void WarehouseManager::StoreCount() { savedCount_.Write(links_.saver, SpawnCount()); }

void WarehouseManager::AddUnit(ConstructionUnit* unit) {
  if (!unit || std::find(spawnConstructionUnitList_.begin(), spawnConstructionUnitList_.end(), unit) !=
                   spawnConstructionUnitList_.end())
    return;
  // The position must be set before the push: the next slot is the current list size, so pushing
  // first would skip a slot.
  unit->GetTransform().SetPosition(GetNextStackPosition());
  spawnConstructionUnitList_.push_back(unit);
  StoreCount();
}

void WarehouseManager::RemoveUnit(ConstructionUnit* unit) {
  auto it = std::find(spawnConstructionUnitList_.begin(), spawnConstructionUnitList_.end(), unit);
  if (it == spawnConstructionUnitList_.end()) return;
  spawnConstructionUnitList_.erase(it);
  StoreCount();
}

// A unit still popping up on the stack is the worker's from now on.
void WarehouseManager::Forget(ConstructionUnit* unit) {
  for (size_t i = 0; i < band_.size(); ++i)
    if (band_[i].unit == unit) {
      // A landed unit already left this count in StepBand; lowering it again would let the stack
      // grow past the cap.
      if (!band_[i].landed) --activeBandBoxAnimationCount_;
      band_[i] = band_.back();
      band_.pop_back();
      return;
    }
}

int32_t WarehouseManager::GetClosestBoxes(int32_t count, std::vector<ConstructionUnit*>& out) {
  int32_t taken = 0;
  while (taken < count && !spawnConstructionUnitList_.empty()) {
    // Taking from the back leaves the lower slots filled, so the next unit lands where this one
    // stood.
    ConstructionUnit* unit = spawnConstructionUnitList_.back();
    RemoveUnit(unit);
    Forget(unit);
    // The unit may be taken in the middle of its pop, when it is still close to invisible.
    unit->GetTransform().SetLocalScale(engine::Vector3::One());
    out.push_back(unit);
    ++taken;
  }
  return taken;
}

void WarehouseManager::DespawnConstructionUnit(ConstructionUnit* unit) {
  if (!unit) return;
  RemoveUnit(unit);
  Forget(unit);
  if (engine::Engine::Exists()) engine::Engine::Get().Tweens().KillByTarget(unit->GetTransform());
  if (links_.unitPool) links_.unitPool->Despawn(unit);
}

void WarehouseManager::Update() {
  const float dt = engine::Time::DeltaTime();
  // Runs before the state check, so units already riding still land when the building is not in
  // Production.
  StepBand(dt);
  if (!initialized_ || !links_.construction || links_.construction->State() != ConstructionState::Production) return;
  timer_ += dt;
  const float interval = SmartBoxesTime();
  // At the cap the timer keeps its value, so the next unit leaves as soon as a place frees up.
  // Riding units count too: 197 stacked and 3 on the band hold the release.
  if (timer_ >= interval && SpawnCount() + activeBandBoxAnimationCount_ < AllStackUnitCapasity) {
    timer_ = 0;
    ReleaseUnit(interval);
  }
}

void WarehouseManager::ReleaseUnit(float interval) {
  if (!links_.unitPool || !links_.spawnPoint) return;
  ConstructionUnit* unit = links_.unitPool->Spawn(links_.spawnPoint->Position(), GetTransform().Rotation());
  if (!unit) return;
  unit->GetTransform().SetLocalScale(engine::Vector3::One());
  ++activeBandBoxAnimationCount_;
  // Travel time is fixed at release: an interval of 2 seconds gives an 8 second ride, even if the
  // interval changes meanwhile.
  band_.push_back({unit, 0, static_cast<float>(bandBoxCapacity) * interval, false});
}

// The band's units: along the band, a shrink at its end, onto the stack, a pop back to size.
void WarehouseManager::StepBand(float dt) {
  const engine::Vector3 from = links_.spawnPoint ? links_.spawnPoint->Position() : engine::Vector3{};
  const engine::Vector3 to = links_.endPoint ? links_.endPoint->Position() : from;
  // The index advances inside the body, since removal swaps the last entry into this place and
  // that one still needs its step.
  for (size_t i = 0; i < band_.size();) {
    BandUnit& b = band_[i];
    b.elapsed += dt;
    engine::Transform& t = b.unit->GetTransform();
    if (!b.landed) {
      if (b.elapsed < b.travel) {
        t.SetPosition(from + (to - from) * (b.elapsed / b.travel));
      } else if (b.elapsed < b.travel + kPopSeconds) {
        t.SetPosition(to);
        t.SetLocalScale(engine::Vector3::One() * (1 - (b.elapsed - b.travel) / kPopSeconds));
      } else {
        b.landed = true;
        // The unit moves from one count to the other in the same step, so the total checked
        // against the cap stays the same.
        --activeBandBoxAnimationCount_;
        AddUnit(b.unit);
        t.SetLocalScale(engine::Vector3::One() * 0.01f);
      }
      ++i;
      continue;
    }
    // For an 8 second ride the shrink runs from 8.0 to 8.1 and this growth from 8.1 to 8.2.
    const float grown = (b.elapsed - b.travel - kPopSeconds) / kPopSeconds;
    if (grown >= 1) {
      t.SetLocalScale(engine::Vector3::One());
      b = band_.back();
      band_.pop_back();
      continue;
    }
    t.SetLocalScale(engine::Vector3::One() * std::max(grown, 0.01f));
    ++i;
  }
}

void WarehouseManager::OnDestroy() {
  // The lists are cleared directly, not through RemoveUnit, so teardown does not write a smaller
  // count over the saved one.
  band_.clear();
  spawnConstructionUnitList_.clear();
}

}  // namespace presswork
