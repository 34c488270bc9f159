/*
 * Drives a town building from locked through construction to production, keeping its state, start
 * time and worker flag in the save. ChangeState is the forward step that also sends an event;
 * SetState applies a state to the button, renderer, worker manager and building manager. Once a
 * worker arrives, SetWorkerAndStartConstruction starts the clock and ConstructionTick measures it
 * until the site completes. Progress is not stored as such: it is the current time minus the saved
 * start time, so speed-ups and time skips work by moving the start time back.
 */
#include "src/town/LivingTownBuilding.h"

#include "src/town/LivingTownEarningBuilding.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "src/display/CurrencyDisplayEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/production/OfferEvents.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/town/LivingTownBuildingManager.h"
#include "src/town/LivingTownBuildingRenderer.h"
#include "src/town/LivingTownBuildingUnlockButton.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/town/TownEvents.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentEvents.h"
#include "src/town/agents/LivingTownWorkerManager.h"

namespace presswork {

LivingTownBuilding::LivingTownBuilding(const Links& links, LivingTownBuildingData data)
    : data_(std::move(data)),
      _cameraZoomPoint(links.cameraZoomPoint),
      _livingTownWorkerManager(links.workerManager),
      _saver(links.saver),
      _livingTownBuildingUnlockButton(links.unlockButton),
      _livingTownBuildingRenderer(links.renderer) {}

LivingTownBuilding::~LivingTownBuilding() = default;

double LivingTownBuilding::Now() { return engine::Engine::Get().GetPlatform().UtcNow(); }

// Looked up on first use and kept; while no system is found, the next call tries again.
MenuUpgradeSystem* LivingTownBuilding::MenuUpgrades() {
  if (!_menuUpgradeSystem) _menuUpgradeSystem = Vantor::GetSystem<MenuUpgradeSystem>();
  return _menuUpgradeSystem.Get();
}

CurrencySystem* LivingTownBuilding::Currencies() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  return _currencySystem.Get();
}

ConstructionState LivingTownBuilding::State() {
  // A negative index means the state has not been read yet. Without a saver or a saved value the
  // building starts as Locked.
  if (_stateIndex < 0) _stateIndex = _saver ? _saver->GetValue<int32_t>(CONSTRUCTION_STATE_SAVE_KEY, 0) : 0;
  return static_cast<ConstructionState>(_stateIndex);
}

// The state is read from the save once and cached; reading it does not change the building.
ConstructionState LivingTownBuilding::TownBuildingState() const { return const_cast<LivingTownBuilding*>(this)->State(); }

bool LivingTownBuilding::IsEarningBuilding() const { return dynamic_cast<const LivingTownEarningBuilding*>(this) != nullptr; }

// The worker is known from SetWorkerController until CompleteOngoingConstruction lets it go;
// outside that span this is null.
engine::Transform* LivingTownBuilding::FirstBusyWorker() const {
  LivingTownWorkerController* worker = _livingTownWorkerController.Get();
  return worker ? &worker->GetTransform() : nullptr;
}

void LivingTownBuilding::SetStoredState(ConstructionState state) {
  _stateIndex = static_cast<int32_t>(state);
  if (_saver) _saver->SetValue<int32_t>(CONSTRUCTION_STATE_SAVE_KEY, _stateIndex);
}

int32_t LivingTownBuilding::ConstructionTimeSecond() {
  MenuUpgradeSystem* menu = MenuUpgrades();
  const float speed = menu ? menu->LivingTownWorkerSpeed_Value() : 0.0f;
  // The upgrade value is a percentage taken off the build time: 600 s with a speed of 20 gives 80
  // * 600 / 100 = 480 s. Fractions of a second are cut off.
  return static_cast<int32_t>((100.0f - speed) * static_cast<float>(data_.constructionTimeSecond) / 100.0f);
}

float LivingTownBuilding::GetUnlockAmount() {
  MenuUpgradeSystem* menu = MenuUpgrades();
  const float cheaper = menu ? menu->LivingTownCheaperMaterials_Value() : 0.0f;
  // The discount is a percentage too: 1000 gold with a value of 25 costs 750.
  return data_.unlockGoldAmount * (1.0f - cheaper / 100.0f);
}

void LivingTownBuilding::SetData(LivingTownBuildingManager* manager) {
  _livingTownBuildingManager = manager;
  if (_livingTownBuildingUnlockButton) _livingTownBuildingUnlockButton->Initialize(this, GetUnlockAmount());
}

void LivingTownBuilding::ChangeState(ConstructionState state) {
  // The same or an earlier state is ignored and sends no event, so a repeated call cannot undo
  // progress.
  if (static_cast<int32_t>(State()) >= static_cast<int32_t>(state)) return;
  SetState(state, false);
  LivingTownBuildingStateChangedEvent::Create(this).Send();
}

// Applies a state without the forward check of ChangeState and without its event, so it can also
// refresh the current state. The state is saved before the button, renderer and managers are told.
void LivingTownBuilding::SetState(ConstructionState state, bool fromReloadState) {
  SetStoredState(state);
  // The button's number differs from the state only here: a site ready for construction shows 1
  // while a worker is available and 0, the number of Locked, while none is.
  if (state == ConstructionState::ReadyForConstruction)
    _unlockButtonState = _livingTownWorkerManager && _livingTownWorkerManager->AvailableAgentCount() > 0 ? 1 : 0;
  else
    _unlockButtonState = static_cast<int32_t>(state);
  if (_livingTownBuildingUnlockButton) _livingTownBuildingUnlockButton->SetState(_unlockButtonState);

  switch (state) {
    case ConstructionState::Locked:
    case ConstructionState::ReadyForConstruction:
      if (_livingTownBuildingRenderer) _livingTownBuildingRenderer->Hide();
      break;
    case ConstructionState::UnderConstruction:
      if (_livingTownBuildingRenderer)
        _livingTownBuildingRenderer->UnderConstruction(0, static_cast<float>(ConstructionTimeSecond()));
      if (_livingTownWorkerManager) {
        // The saved flag tells whether a worker had already reached this site. If so, it is put
        // there directly; otherwise the job is sent to the worker manager and the clock waits for
        // SetWorkerAndStartConstruction.
        if (HasWorker())
          _livingTownWorkerManager->TeleportWorkerToConstruction(this);
        else
          _livingTownWorkerManager->SendConstructionToWorker(this);
      }
      break;
    case ConstructionState::ConstructionComplete:
      // The first argument and the population amount differ from Production below, which passes
      // false and 0.
      if (_livingTownBuildingRenderer)
        _livingTownBuildingRenderer->ConstructionComplete(true, data_.increasePopulationAmount, fromReloadState);
      break;
    case ConstructionState::Production:
      if (_livingTownBuildingRenderer) _livingTownBuildingRenderer->ConstructionComplete(false, 0, fromReloadState);
      StartEarning(false, std::nullopt);
      if (auto* manager = _livingTownBuildingManager.Get()) manager->AddInProduction(this);
      break;
  }
}

bool LivingTownBuilding::HasWorker() { return _saver && _saver->GetValue<bool>(CONSTRUCTION_HAS_WORKER, false); }

int64_t LivingTownBuilding::ConstructionStartedTime() {
  // Without a saver the start time lives in the member alone.
  return _saver ? _saver->GetValue<int64_t>(CONSTRUCTION_STARTED_TIME, 0) : _constructionStartedTime;
}

void LivingTownBuilding::LoadStartedTime() { _constructionStartedTime = ConstructionStartedTime(); }

void LivingTownBuilding::SaveStartedTime(int64_t seconds) {
  _constructionStartedTime = seconds;
  if (_saver) _saver->SetValue<int64_t>(CONSTRUCTION_STARTED_TIME, seconds);
}

// Called when the worker is at the site; from here on HasWorker is true and the building is in the
// manager's list of sites under construction.
void LivingTownBuilding::SetWorkerAndStartConstruction() {
  if (_saver) _saver->SetValue<bool>(CONSTRUCTION_HAS_WORKER, true);
  // 0 means not started. A time already stored is kept, so work from an earlier run, or a skip
  // made before the worker came, is not lost.
  if (ConstructionStartedTime() == 0) SaveStartedTime(static_cast<int64_t>(Now()));
  LoadStartedTime();
  if (auto* manager = _livingTownBuildingManager.Get()) manager->AddUnderConstruction(this);
  // Runs after AddUnderConstruction because this tick may already complete the site and take it
  // off that list.
  ConstructionTick();
}

void LivingTownBuilding::ConstructionTick() {
  // While the rewarded boost is on, each tick moves the start back one second, so it counts one
  // second more than the clock.
  if (_speedBoostFromRewardedOn) SaveStartedTime(_constructionStartedTime - 1);
  const double elapsed = Now() - static_cast<double>(_constructionStartedTime);
  const int32_t total = ConstructionTimeSecond();
  if (_livingTownBuildingRenderer)
    _livingTownBuildingRenderer->UnderConstruction(static_cast<float>(elapsed), static_cast<float>(total));
  // Strictly past the total: with 60 s to build, an elapsed time of exactly 60 does not complete
  // yet, while 61 does.
  if (static_cast<double>(total) - elapsed < 0) CompleteOngoingConstruction();
}

// Shared by the tick and the time skip. The site leaves the manager's list first, then changes
// state, and the worker is let go last, so handlers of the state event still find it through
// FirstBusyWorker.
void LivingTownBuilding::CompleteOngoingConstruction() {
  if (auto* manager = _livingTownBuildingManager.Get()) manager->RemoveUnderConstruction(this);
  ChangeState(ConstructionState::ConstructionComplete);
  if (LivingTownWorkerController* worker = _livingTownWorkerController.Get()) {
    // Cleared before the worker takes its next command, so the building no longer points to a
    // worker that is busy elsewhere.
    _livingTownWorkerController.Reset();
    worker->ExecuteCommandInTheQueue();
  }
}

void LivingTownBuilding::ZeroProgress() {
  // Goes through SetStoredState because ChangeState refuses a step back. This resets stored values
  // alone; the button and renderer are not told and no event is sent.
  SetStoredState(ConstructionState::Locked);
  SaveStartedTime(0);
  if (_saver) _saver->SetValue<bool>(CONSTRUCTION_HAS_WORKER, false);
}

void LivingTownBuilding::StartEarning(bool /*force*/, std::optional<int64_t> /*time*/) {}

void LivingTownBuilding::SetWorkerController(LivingTownWorkerController* worker) {
  _livingTownWorkerController = worker;
}

bool LivingTownBuilding::IsInProduction() const {
  return const_cast<LivingTownBuilding*>(this)->State() == ConstructionState::Production;
}

engine::Transform* LivingTownBuilding::CanvasPoint() const {
  return _livingTownBuildingRenderer ? _livingTownBuildingRenderer->CanvasPoint() : nullptr;
}

engine::Transform* LivingTownBuilding::EarningClaimButtonPoint() const {
  LivingTownPopulationClaimButton* button =
      _livingTownBuildingRenderer ? _livingTownBuildingRenderer->PopulationClaimButton() : nullptr;
  return button ? &button->GetTransform() : nullptr;
}

void LivingTownBuilding::OnEnable() { RegisterEvents(); }
void LivingTownBuilding::OnDisable() { UnregisterEvents(); }

void LivingTownBuilding::RegisterEvents() {
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnCheaperMaterials);
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnWorkerSpeed);
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnTimeWrap);
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnSpeedOfferDisable);
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnWorkerAvailable);
  EventManager::RegisterHandler(this, &LivingTownBuilding::OnWorkerUnavailable);
}

// Mirrors RegisterEvents entry for entry; a new handler belongs in both lists.
void LivingTownBuilding::UnregisterEvents() {
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnCheaperMaterials);
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnWorkerSpeed);
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnTimeWrap);
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnSpeedOfferDisable);
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnWorkerAvailable);
  EventManager::UnregisterHandler(this, &LivingTownBuilding::OnWorkerUnavailable);
}

void LivingTownBuilding::OnCheaperMaterials(LivingTownCheaperMaterialsUpgradeIncreasedEvent&) {
  if (_livingTownBuildingUnlockButton) _livingTownBuildingUnlockButton->SetUnlockAmount(GetUnlockAmount());
}

// Keeps the finished share of the work when the build time shrinks. With 600 s, an old value of 0
// and a new one of 20, the total drops to 480; 300 s done is half, so it becomes 240 and the start
// is saved as now - 240.
void LivingTownBuilding::OnWorkerSpeed(LivingTownWorkerSpeedIncreasedEvent&) {
  if (State() != ConstructionState::UnderConstruction || !HasWorker()) return;
  MenuUpgradeSystem* menu = MenuUpgrades();
  if (!menu) return;
  LoadStartedTime();
  const double now = Now();
  const double elapsed = now - static_cast<double>(_constructionStartedTime);
  // The share of work done under the old build time carries over to the new one.
  const int32_t level = menu->GetMenuUpgradeIndex(MenuUpgradeType::LivingTownWorkerSpeed);
  // The system already reports the new level here, so the value before it is the old speed. At
  // level 0, or past the end of the list, the old speed counts as 0.
  const auto& values = menu->LivingTownWorkerSpeed_UpgradeData().EarnUpgradeValues;
  const float old = level >= 1 && static_cast<size_t>(level - 1) < values.size() ? values[level - 1] : 0.0f;
  const double oldTotal = (100.0 - old) / 100.0 * data_.constructionTimeSecond;
  // An old value of 100 makes the old total 0, which must not reach the division below.
  if (oldTotal <= 0) return;
  const double newElapsed = std::floor(elapsed / oldTotal * ConstructionTimeSecond());
  SaveStartedTime(static_cast<int64_t>(now - newElapsed));
}

// Adds the skipped time to the work done. With 600 s in total and 200 done, a skip of 300 saves
// the start as now - 500 and leaves 100; a skip of 400 reaches the total and completes the site at
// once if it has a worker.
void LivingTownBuilding::OnTimeWrap(TimeWrapUsedEvent& e) {
  if (State() != ConstructionState::UnderConstruction) return;
  LoadStartedTime();
  const double now = Now();
  const bool worker = HasWorker();
  const double elapsed = worker ? now - static_cast<double>(_constructionStartedTime) : 0;
  const double t = elapsed + static_cast<double>(e.TimeSpan.count());
  const int32_t total = ConstructionTimeSecond();
  if (static_cast<double>(total) - t > 0) {
    SaveStartedTime(static_cast<int64_t>(now - t));
  } else if (worker) {
    CompleteOngoingConstruction();
  } else {
    // Marked as done: it completes on the first tick after its worker arrives.
    SaveStartedTime(static_cast<int64_t>(now) - (3600 + total));
    // Drawn full here, since this branch does not call ConstructionTick, which would otherwise
    // update the display.
    if (_livingTownBuildingRenderer)
      _livingTownBuildingRenderer->UnderConstruction(static_cast<float>(total), static_cast<float>(total));
  }
}

// The flag has no effect until the next ConstructionTick reads it.
void LivingTownBuilding::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) { _speedBoostFromRewardedOn = true; }
void LivingTownBuilding::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) { _speedBoostFromRewardedOn = false; }

void LivingTownBuilding::OnWorkerAvailable(WorkerAgentAvailableEvent&) {
  // Needed just while the button shows 0. SetState is called directly because ChangeState would
  // ignore a state the building already has.
  if (State() == ConstructionState::ReadyForConstruction && _unlockButtonState == 0)
    SetState(ConstructionState::ReadyForConstruction, false);
}

void LivingTownBuilding::OnWorkerUnavailable(WorkerAgentUnavailableEvent&) {
  if (State() != ConstructionState::ReadyForConstruction) return;
  // One worker becoming busy matters once none is left; a missing worker manager counts as none.
  // SetState then counts again and puts the button at 0.
  if (!_livingTownWorkerManager || _livingTownWorkerManager->AvailableAgentCount() == 0)
    SetState(ConstructionState::ReadyForConstruction, false);
}

}  // namespace presswork
