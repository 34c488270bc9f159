#pragma once
// The warehouse layer: its view at the root of the warehouse template, what the view reads of
// the warehouse's constructions, and the IMeta built around it. The warehouse keeps one look
// for every currency and is never rebuilt on a turn.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/meta/IMeta.h"
#include "src/meta/IWarehouseConstructions.h"
#include "src/tutorial/MetaTutorialEvents.h"

namespace engine {
class Transform;
}

namespace presswork {

class WarehouseMetaCreator;

class WarehouseMetaView : public engine::Component {
 public:
  WarehouseMetaView() = default;
  // constructions: a component of the same template (it lives exactly as long as the view).
  WarehouseMetaView(IWarehouseConstructions* constructionsManager, std::vector<engine::Transform*> handTutorialTransforms)
      : _constructionsManager(constructionsManager), _handTutorialTransforms(std::move(handTutorialTransforms)) {}

  IWarehouseConstructions* ConstructionsManager() const { return _constructionsManager; }
  const std::vector<engine::Transform*>& HandTutorialTransforms() const { return _handTutorialTransforms; }

 private:
  IWarehouseConstructions* _constructionsManager = nullptr;   // authored; none in a bare warehouse
  std::vector<engine::Transform*> _handTutorialTransforms;  // authored, children of the template
};

class WarehouseMeta final : public IMeta {
 public:
  // Production income is shown at this fraction as gold per second.
  static constexpr float kGoldPerSecondDivisor = 2.5f;

  WarehouseMeta(WarehouseMetaView* view, WarehouseMetaCreator* creator)
      : _warehouseMetaView(view), _warehouseMetaCreator(creator) {}

  bool ActiveCurrencyMetaViewChange() const override { return false; }
  // The summed income of the constructions in Production, divided by 2.5.
  float GetGoldPerSecondIncrease() const override;
  std::vector<engine::Transform*> TutorialHandTransforms() const override;
  void ReleaseMeta() override;
  // The warehouse keeps its progress over a turn.
  void ZeroProgress() override {}

 private:
  engine::Ref<WarehouseMetaView> _warehouseMetaView;
  engine::Ref<WarehouseMetaCreator> _warehouseMetaCreator;
};

}  // namespace presswork
