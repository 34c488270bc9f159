#pragma once
// The parts of a band that only show: the floor segments, the scrolling strip of the speed
// offer, and the decorative bands that match the meta layer.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace presswork {

struct MetaCreatedEvent;

class BandFloor : public engine::Component {
 public:
  BandFloor() = default;
  explicit BandFloor(std::vector<engine::Transform*> items) : _bandFloorItems(std::move(items)) {}
  const std::vector<engine::Transform*>& Items() const { return _bandFloorItems; }

 private:
  std::vector<engine::Transform*> _bandFloorItems;
};

// While shown, the strip's texture runs along the band.
class BandSpeedBoost : public engine::Component {
 public:
  BandSpeedBoost() = default;
  explicit BandSpeedBoost(engine::MeshRenderer* renderer, float offsetSpeed = 5)
      : offsetSpeed(offsetSpeed), renderer_(renderer) {}
  void Update() override;

 private:
  float offsetSpeed = 5;
  engine::MeshRenderer* renderer_ = nullptr;
};

// Shows the decoration that belongs to the current meta layer.
class FakeBandController : public engine::Component {
 public:
  FakeBandController() = default;
  explicit FakeBandController(std::vector<engine::SceneObject*> objects) : objects_(std::move(objects)) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnMetaCreated(MetaCreatedEvent& e);
  std::vector<engine::SceneObject*> objects_;
};

}  // namespace presswork
