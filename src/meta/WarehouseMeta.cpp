/*
 * Answers for the warehouse layer by asking its view, gives zero or an empty list when the view is
 * gone, and passes a release on to the creator.
 */
#include "src/meta/WarehouseMeta.h"

#include "src/meta/MetaCreator.h"

namespace presswork {

float WarehouseMeta::GetGoldPerSecondIncrease() const {
  WarehouseMetaView* view = _warehouseMetaView.Get();
  const IWarehouseConstructions* sites = view ? view->ConstructionsManager() : nullptr;
  if (!sites) return 0;
  float income = 0;
  for (size_t i = 0, n = sites->ConstructionCount(); i < n; ++i)
    if (sites->ConstructionStateAt(i) == ConstructionState::Production) income += sites->ConstructionIncomeAt(i);
  // Two sites in Production with incomes 10 and 15 give 25 / 2.5 = 10.
  return income / kGoldPerSecondDivisor;
}

std::vector<engine::Transform*> WarehouseMeta::TutorialHandTransforms() const {
  WarehouseMetaView* view = _warehouseMetaView.Get();
  return view ? view->HandTutorialTransforms() : std::vector<engine::Transform*>{};
}

void WarehouseMeta::ReleaseMeta() {
  if (WarehouseMetaCreator* creator = _warehouseMetaCreator.Get()) creator->Release();
}

}  // namespace presswork
