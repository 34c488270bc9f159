/*
 * Passes the calls of the meta interface on to the town's view and creator. Both are held through
 * Refs and looked up on every call, so once the town's objects are gone a call does nothing or
 * answers with an empty list. A reset runs from the layer through the view to the town's parts.
 */
#include "src/meta/LivingTownMeta.h"

#include "src/meta/MetaCreator.h"
#include "src/town/LivingTownBuildingManager.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/town/agents/AgentTaskHolder.h"

namespace presswork {

LivingTownMetaView::LivingTownMetaView(CurrencyType currencyType, LivingTownBuildingManager* livingTownBuildingManager,
                                       LivingTownWorkerArea* livingTownWorkerArea, AgentTaskHolder* agentTaskHolder,
                                       std::vector<engine::Transform*> handTutorialTransforms)
    : _currencyType(currencyType),
      _livingTownBuildingManager(livingTownBuildingManager),
      _livingTownWorkerArea(livingTownWorkerArea),
      _agentTaskHolder(agentTaskHolder),
      _handTutorialTransforms(std::move(handTutorialTransforms)) {}

// Each part is checked on its own, so a town without buildings still has its worker area reset.
void LivingTownMetaView::ZeroProgress() {
  if (LivingTownBuildingManager* buildings = _livingTownBuildingManager.Get()) buildings->ZeroProgress();
  if (LivingTownWorkerArea* area = _livingTownWorkerArea.Get()) area->ZeroProgress();
}

std::vector<engine::Transform*> LivingTownMeta::TutorialHandTransforms() const {
  LivingTownMetaView* view = _livingTownMetaView.Get();
  return view ? view->HandTutorialTransforms() : std::vector<engine::Transform*>{};
}

// Goes through the creator, which holds the instance and also drops a load still under way.
void LivingTownMeta::ReleaseMeta() {
  if (LivingTownMetaCreator* creator = _livingTownMetaCreator.Get()) creator->Release();
}

void LivingTownMeta::ZeroProgress() {
  if (LivingTownMetaView* view = _livingTownMetaView.Get()) view->ZeroProgress();
}

}  // namespace presswork
