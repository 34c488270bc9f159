/*
 * Keeps the town's buildings and drives them from outside: enabling hands each one this manager,
 * reveals what may be revealed, then replays the stored states. From then on a state change event
 * leads back into RevealCheck, so starting one building can open others. The construction and
 * earning lists are changed through the Add and Remove methods and read by Update, which ticks
 * their members. References are resolved at each use, and one that gives null is skipped.
 */
#include "src/town/LivingTownBuildingManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/LivingTownEarningBuilding.h"
#include "src/town/TownEvents.h"

namespace presswork {

LivingTownBuildingManager::LivingTownBuildingManager(std::vector<LivingTownBuilding*> buildings) {
  _buildings.reserve(buildings.size());
  for (LivingTownBuilding* b : buildings) _buildings.emplace_back(b);
  // A list holds a building at most once, so room for the full count lets the lists grow without
  // reallocating.
  _underCOnstructionBuildings.reserve(buildings.size());
  _earningBuildings.reserve(buildings.size());
  _inProductionStateBuildings.reserve(buildings.size());
  tickScratch_.reserve(buildings.size());
}

LivingTownBuilding* LivingTownBuildingManager::Find(const std::string& constructionId) const {
  for (const auto& ref : _buildings)
    if (LivingTownBuilding* b = ref.Get(); b && b->ConstructionId() == constructionId) return b;
  return nullptr;
}

void LivingTownBuildingManager::OnEnable() {
  EventManager::RegisterHandler(this, &LivingTownBuildingManager::OnStateChanged);
  // The manager goes out first, because the state changes made by the two steps below may need it.
  for (const auto& ref : _buildings)
    if (LivingTownBuilding* b = ref.Get()) b->SetData(this);
  RevealCheck();
  for (const auto& ref : _buildings)
    if (LivingTownBuilding* b = ref.Get()) b->SetState(b->State(), true);
}

void LivingTownBuildingManager::OnDisable() {
  EventManager::UnregisterHandler(this, &LivingTownBuildingManager::OnStateChanged);
}

void LivingTownBuildingManager::OnStateChanged(LivingTownBuildingStateChangedEvent&) { RevealCheck(); }

namespace {
// Compares enumerator values, so the order of ConstructionState matters. A prerequisite that no
// longer resolves counts as not started, and in an AND list it keeps the building Locked.
bool AtLeast(const engine::Ref<LivingTownBuilding>& ref, ConstructionState state) {
  LivingTownBuilding* b = ref.Get();
  return b && static_cast<int32_t>(b->State()) >= static_cast<int32_t>(state);
}
}  // namespace

void LivingTownBuildingManager::RevealCheck() {
  for (size_t i = 0; i < _buildings.size(); ++i) {
    LivingTownBuilding* b = _buildings[i].Get();
    // ChangeState takes a building out of Locked before its event starts the nested check, so that
    // check passes over it and the recursion ends.
    if (!b || b->State() != ConstructionState::Locked) continue;
    const LivingTownBuildingData& d = b->Data();
    bool reveal;
    // A non-empty AND list decides alone and the OR list is then ignored. With A under
    // construction and B only ready, ANDs {A, B} stay Locked while ORs {A, B} reveal.
    if (!d.prerequisiteAnds.empty()) {
      reveal = std::all_of(d.prerequisiteAnds.begin(), d.prerequisiteAnds.end(),
                           [](const auto& p) { return AtLeast(p, ConstructionState::UnderConstruction); });
    } else if (d.prerequisiteOrs.empty()) {
      reveal = true;
    } else {
      reveal = std::any_of(d.prerequisiteOrs.begin(), d.prerequisiteOrs.end(),
                           [](const auto& p) { return AtLeast(p, ConstructionState::UnderConstruction); });
    }
    // The change sends the event, which runs this check again for the rest.
    if (reveal) b->ChangeState(ConstructionState::ReadyForConstruction);
  }
}

void LivingTownBuildingManager::ZeroProgress() {
  for (const auto& ref : _buildings)
    if (LivingTownBuilding* b = ref.Get()) b->ZeroProgress();
  // Cleared after the loop, so nothing the resets leave behind or add stays listed.
  _underCOnstructionBuildings.clear();
  _earningBuildings.clear();
  _inProductionStateBuildings.clear();
}

void LivingTownBuildingManager::Update() {
  _tickTime += engine::Time::DeltaTime();
  // With frames of 0.4 s the sum passes 1 on the third, at 1.2, and restarts from 0. The lost 0.2
  // does not slow construction, whose timers follow the wall clock.
  if (_tickTime <= 1.0f) return;
  tickScratch_.assign(_underCOnstructionBuildings.begin(), _underCOnstructionBuildings.end());
  for (const auto& ref : tickScratch_)
    if (LivingTownBuilding* b = ref.Get()) b->ConstructionTick();
  // Copied only after the construction ticks, so a building they add to the earning list is ticked
  // in this same pass.
  tickScratch_.assign(_earningBuildings.begin(), _earningBuildings.end());
  for (const auto& ref : tickScratch_)
    if (auto* b = dynamic_cast<LivingTownEarningBuilding*>(ref.Get())) b->EarningTick();
  _tickTime = 0;
}

void LivingTownBuildingManager::AddOnce(std::vector<engine::Ref<LivingTownBuilding>>& list, LivingTownBuilding* b) {
  if (b && !Contains(list, b)) list.emplace_back(b);
}

void LivingTownBuildingManager::Remove(std::vector<engine::Ref<LivingTownBuilding>>& list, const LivingTownBuilding* b) {
  // A null argument would match the entries whose building is gone.
  std::erase_if(list, [b](const engine::Ref<LivingTownBuilding>& r) { return r.Get() == b; });
}

bool LivingTownBuildingManager::Contains(const std::vector<engine::Ref<LivingTownBuilding>>& list,
                                         const LivingTownBuilding* b) {
  return std::any_of(list.begin(), list.end(), [b](const engine::Ref<LivingTownBuilding>& r) { return r.Get() == b; });
}

void LivingTownBuildingManager::AddUnderConstruction(LivingTownBuilding* b) { AddOnce(_underCOnstructionBuildings, b); }
void LivingTownBuildingManager::RemoveUnderConstruction(LivingTownBuilding* b) { Remove(_underCOnstructionBuildings, b); }
void LivingTownBuildingManager::AddEarning(LivingTownBuilding* b) { AddOnce(_earningBuildings, b); }
void LivingTownBuildingManager::RemoveEarning(LivingTownBuilding* b) { Remove(_earningBuildings, b); }
// States are entered again on enable, and AddOnce keeps that from counting a building twice in
// InProductionCount.
void LivingTownBuildingManager::AddInProduction(LivingTownBuilding* b) { AddOnce(_inProductionStateBuildings, b); }
bool LivingTownBuildingManager::IsUnderConstructionListed(const LivingTownBuilding* b) const {
  return Contains(_underCOnstructionBuildings, b);
}
bool LivingTownBuildingManager::IsEarningListed(const LivingTownBuilding* b) const { return Contains(_earningBuildings, b); }

}  // namespace presswork
