#pragma once
// The living town layer: its view at the root of each town template (one template per currency
// look) and the IMeta built around it. The town is rebuilt in the new currency's look on every
// turn, after its progress was reset.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"
#include "src/meta/IMeta.h"

namespace engine {
class Transform;
}

namespace presswork {

class AgentTaskHolder;
class LivingTownBuildingManager;
class LivingTownMetaCreator;
class LivingTownWorkerArea;

class LivingTownMetaView : public engine::Component {
 public:
  LivingTownMetaView() = default;
  // The parts are components of the same town (any may be null for a bare town root).
  LivingTownMetaView(CurrencyType currencyType, LivingTownBuildingManager* livingTownBuildingManager,
                     LivingTownWorkerArea* livingTownWorkerArea, AgentTaskHolder* agentTaskHolder,
                     std::vector<engine::Transform*> handTutorialTransforms);

  // The currency this town look belongs to.
  CurrencyType Currency() const { return _currencyType; }
  LivingTownBuildingManager* BuildingManager() const { return _livingTownBuildingManager.Get(); }
  LivingTownWorkerArea* WorkerArea() const { return _livingTownWorkerArea.Get(); }
  AgentTaskHolder* TaskHolder() const { return _agentTaskHolder.Get(); }
  const std::vector<engine::Transform*>& HandTutorialTransforms() const { return _handTutorialTransforms; }
  // Resets the town's buildings, then its worker area.
  void ZeroProgress();

 private:
  CurrencyType _currencyType = CurrencyType::Money;          // authored
  engine::Ref<LivingTownBuildingManager> _livingTownBuildingManager;  // authored
  engine::Ref<LivingTownWorkerArea> _livingTownWorkerArea;            // authored
  engine::Ref<AgentTaskHolder> _agentTaskHolder;                      // authored
  std::vector<engine::Transform*> _handTutorialTransforms;  // authored, children of the template
};

class LivingTownMeta final : public IMeta {
 public:
  LivingTownMeta(LivingTownMetaView* view, LivingTownMetaCreator* creator)
      : _livingTownMetaView(view), _livingTownMetaCreator(creator) {}

  bool ActiveCurrencyMetaViewChange() const override { return true; }
  // The town's gold reaches the wallet through its claim buttons, not as a rate.
  float GetGoldPerSecondIncrease() const override { return 0; }
  std::vector<engine::Transform*> TutorialHandTransforms() const override;
  void ReleaseMeta() override;
  void ZeroProgress() override;

  // Null once the town's objects are gone.
  LivingTownMetaView* View() const { return _livingTownMetaView.Get(); }

 private:
  engine::Ref<LivingTownMetaView> _livingTownMetaView;
  engine::Ref<LivingTownMetaCreator> _livingTownMetaCreator;
};

}  // namespace presswork
