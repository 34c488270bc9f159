/*
 * Decides which warehouse sites are open for building. Enabling hands each site its record and id
 * and subscribes to three events; Start runs one reveal check and then has each site re-enter its
 * state. The handlers ignore what their event carries and call CheckRevealBlocks, which counts
 * machines in the scene afresh, so no tally of past events has to be kept in step.
 */
#include "src/warehouse/ConstructionsManager.h"

#include <string>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "src/production/MachineEvents.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/tutorial/MetaTutorialEvents.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/WarehouseData.h"
#include "src/warehouse/WarehouseEvents.h"

namespace presswork {

void ConstructionsManager::GetConstructionsByState(ConstructionState state, std::vector<Construction*>& out) const {
  out.clear();
  for (Construction* c : constructions_)
    if (c && c->State() == state) out.push_back(c);
}

ConstructionState ConstructionsManager::ConstructionStateAt(size_t index) const {
  // An index past the end or an empty slot reads as Locked, and as zero income below, so callers
  // can probe without checking.
  return index < constructions_.size() && constructions_[index] ? constructions_[index]->State() : ConstructionState::Locked;
}

float ConstructionsManager::ConstructionIncomeAt(size_t index) const {
  return index < constructions_.size() && constructions_[index] ? constructions_[index]->Income() : 0.0f;
}

void ConstructionsManager::OnEnable() {
  const auto records = ConstructionSiteRecords();
  // Records pair with sites by position and stop at the shorter list. An empty slot still uses up
  // its number, so the ids after it do not shift.
  for (size_t i = 0; i < constructions_.size() && i < records.size(); ++i)
    if (constructions_[i]) constructions_[i]->SetConstructionData(records[i].data, std::to_string(i));
  if (wareHouseConstruction_) wareHouseConstruction_->SetConstructionData(WareHouseConstructionData(), "warehouse");
  EventManager::RegisterHandler(this, &ConstructionsManager::OnUnlockMachine);
  EventManager::RegisterHandler(this, &ConstructionsManager::OnConstructionUnlock);
  EventManager::RegisterHandler(this, &ConstructionsManager::OnConstructionStateChanged);
}

void ConstructionsManager::OnDisable() {
  EventManager::UnregisterHandler(this, &ConstructionsManager::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &ConstructionsManager::OnConstructionUnlock);
  EventManager::UnregisterHandler(this, &ConstructionsManager::OnConstructionStateChanged);
}

void ConstructionsManager::Start() {
  CheckRevealBlocks();
  if (wareHouseConstruction_) wareHouseConstruction_->ReloadState();
  for (Construction* c : constructions_)
    if (c) c->ReloadState();
}

void ConstructionsManager::CheckRevealBlocks() {
  std::vector<PressMachine*> presses;
  engine::FindObjectsOfType(presses);
  int32_t p = 0;
  for (const PressMachine* press : presses)
    if (press->GetSceneObject().ActiveInHierarchy()) ++p;
  // Without a working press not even block 0 qualifies, so the print machine search is skipped.
  if (p == 0) return;
  std::vector<PrintMachine*> prints;
  engine::FindObjectsOfType(prints);
  bool goldOpen = false;
  for (const PrintMachine* print : prints) goldOpen = goldOpen || (print->IsActive() && print->IsGoldMachine());
  if (!goldOpen || !wareHouseConstruction_) return;
  if (wareHouseConstruction_->State() == ConstructionState::Locked) {
    // This notice goes out ahead of the one ChangeState sends. The ordinary sites wait for a later
    // check, once the building is in Production.
    EnableWareHouseConstructionEvent::Create().Send();
    wareHouseConstruction_->ChangeState(ConstructionState::ReadyForConstruction);
    return;
  }
  if (wareHouseConstruction_->State() != ConstructionState::Production) return;
  // Block indices start at 0: with two presses at work p - 1 is 1, so blocks 0 and 1 qualify, the
  // first four sites of the table.
  for (Construction* c : constructions_)
    if (c && c->BlockIndex() <= p - 1) c->ChangeState(ConstructionState::ReadyForConstruction);
}

void ConstructionsManager::OnUnlockMachine(UnlockMachineEvent&) { CheckRevealBlocks(); }
void ConstructionsManager::OnConstructionUnlock(ConstructionUnlockEvent&) { CheckRevealBlocks(); }
void ConstructionsManager::OnConstructionStateChanged(ConstructionStateChangedEvent&) { CheckRevealBlocks(); }

}  // namespace presswork
