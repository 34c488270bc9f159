#include "src/meta/LivingTownMeta.h"

#include "src/meta/MetaCreator.h"

namespace presswork {

void LivingTownMetaView::ZeroProgress() {}

std::vector<engine::Transform*> LivingTownMeta::TutorialHandTransforms() const {
  LivingTownMetaView* view = _livingTownMetaView.Get();
  return view ? view->HandTutorialTransforms() : std::vector<engine::Transform*>{};
}

void LivingTownMeta::ReleaseMeta() {
  if (LivingTownMetaCreator* creator = _livingTownMetaCreator.Get()) creator->Release();
}

void LivingTownMeta::ZeroProgress() {
  if (LivingTownMetaView* view = _livingTownMetaView.Get()) view->ZeroProgress();
}

}  // namespace presswork
