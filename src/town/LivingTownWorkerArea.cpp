/*
 * Runs the purchase of the worker area. The area owns the construction state, saves it and passes
 * it as a number to its button, which shows the sign for 0, the price for 1 and hides itself for
 * the rest. ChangeState only moves forward, while SetState applies whatever it is given and so
 * also replays the saved state on enable. A paid tap sends the area to UnderConstruction, which
 * runs straight on to Production.
 */
#include "src/town/LivingTownWorkerArea.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineEvents.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/town/TownEvents.h"

namespace presswork {

WorkerAreaUnlockButton::~WorkerAreaUnlockButton() = default;

CurrencyData* WorkerAreaUnlockButton::GoldRecord() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  CurrencySystem* wallet = _currencySystem.Get();
  return wallet ? wallet->GetGoldCurrency() : nullptr;
}

// Has to run before SetState, because a hiding state clears the tap binding made here.
void WorkerAreaUnlockButton::Initialize(LivingTownWorkerArea* area, float price) {
  _livingTownWorkerArea = area;
  _unlockAmount = price;
  if (_upgradeWorldUIButton) {
    _upgradeWorldUIButton->SetPriceText(price, 0);
    _upgradeWorldUIButton->clickAction = [this] { OnClick(); };
  }
}

void WorkerAreaUnlockButton::SetState(int32_t state) {
  if (state == 1) {
    GetSceneObject().SetActive(true);
    if (_revealUI) _revealUI->SetActive(false);
    if (_upgradeWorldUIButton) _upgradeWorldUIButton->Show();
    Listen();
  } else if (state == 0) {
    GetSceneObject().SetActive(true);
    if (_revealUI) _revealUI->SetActive(true);
    if (_upgradeWorldUIButton) _upgradeWorldUIButton->Hide();
  } else {
    StopListening();
    if (_upgradeWorldUIButton) _upgradeWorldUIButton->clickAction = nullptr;
    GetSceneObject().SetActive(false);
  }
}

void WorkerAreaUnlockButton::Listen() {
  // Keeps a single connection however often state 1 is applied.
  if (listened_) return;
  CurrencyData* gold = GoldRecord();
  if (!gold) return;
  listened_ = gold;
  token_ = gold->OnVisibleCurrencyUpdate.Connect([this](double, bool) { OnVisibleGoldChange(); });
}

void WorkerAreaUnlockButton::StopListening() {
  // The record pointer is raw, so it is touched only while the currency system's Ref still holds;
  // otherwise it is just dropped.
  if (listened_ && _currencySystem) listened_->OnVisibleCurrencyUpdate.Disconnect(token_);
  listened_ = nullptr;
  token_ = 0;
}

void WorkerAreaUnlockButton::OnVisibleGoldChange() {
  CurrencyData* gold = GoldRecord();
  if (gold && gold->Currency() >= static_cast<double>(_unlockAmount) && _upgradeWorldUIButton)
    _upgradeWorldUIButton->Show();
}

void WorkerAreaUnlockButton::OnClick() {
  CurrencyData* gold = GoldRecord();
  LivingTownWorkerArea* area = _livingTownWorkerArea.Get();
  // Gold equal to the price is enough. A tap that fails any of these checks changes nothing.
  if (_unlocked || !gold || !area || gold->Currency() < static_cast<double>(_unlockAmount)) return;
  // Set before the spend, so a tap handled while the payment is running finds the area already
  // bought.
  _unlocked = true;
  gold->AddCurrency(-_unlockAmount, CurrencySenderType::ConstructionUnlock_Spend);
  area->ChangeState(ConstructionState::UnderConstruction);
}

void WorkerAreaUnlockButton::OnDestroy() { StopListening(); }

ConstructionState LivingTownWorkerArea::State() {
  // An index of -1 means not loaded yet. The save is read once, and later calls use the cached
  // number; without a saver the area starts at 0.
  if (_stateIndex < 0) _stateIndex = _saver ? _saver->GetValue<int32_t>(CONSTRUCTION_STATE_SAVE_KEY, 0) : 0;
  return static_cast<ConstructionState>(_stateIndex);
}

void LivingTownWorkerArea::OnEnable() {
  if (_workerAreaUnlockButton) _workerAreaUnlockButton->Initialize(this, kUnlockGoldPrice);
  // Replays the stored state, which brings the button and the building object into line with it
  // after the button has been bound.
  SetState(State());
  EventManager::RegisterHandler(this, &LivingTownWorkerArea::OnUnlockMachine);
}

void LivingTownWorkerArea::OnDisable() { EventManager::UnregisterHandler(this, &LivingTownWorkerArea::OnUnlockMachine); }

void LivingTownWorkerArea::Start() {
  BandSystem* bands = Vantor::GetSystem<BandSystem>();
  // Covers a milestone already met when the area starts, for which no unlock event would arrive.
  // The Locked check avoids announcing it again.
  if (bands && bands->MoneyRollCount == kMilestoneMoneyRollCount && State() == ConstructionState::Locked)
    MakeAvailable();
}

void LivingTownWorkerArea::OnUnlockMachine(UnlockMachineEvent& e) {
  if (e.MachineType != MachineType::Print || e.machineIndex != kMilestonePressIndex || e.armIndex != kMilestoneArmIndex)
    return;
  if (State() == ConstructionState::Locked) MakeAvailable();
}

void LivingTownWorkerArea::MakeAvailable() {
  // The state changes first, so handlers of the event find the area already on offer.
  ChangeState(ConstructionState::ReadyForConstruction);
  EnableLivingTownWorkerAreaOpenEvent::Create().Send();
}

void LivingTownWorkerArea::ChangeState(ConstructionState state) {
  // Relies on the enum's numeric order. A request for the current state or an earlier one is
  // ignored, so a bought area cannot fall back to being on offer.
  if (static_cast<int32_t>(State()) < static_cast<int32_t>(state)) SetState(state);
}

void LivingTownWorkerArea::SetState(ConstructionState state) {
  // Stored before anything else, because the nested ChangeState below compares against it.
  _stateIndex = static_cast<int32_t>(state);
  if (_saver) _saver->SetValue<int32_t>(CONSTRUCTION_STATE_SAVE_KEY, _stateIndex);
  if (_workerAreaUnlockButton) _workerAreaUnlockButton->SetState(_stateIndex);
  switch (state) {
    case ConstructionState::Locked:
    case ConstructionState::ReadyForConstruction:
      if (_constructionBuilding) _constructionBuilding->SetActive(false);
      break;
    case ConstructionState::UnderConstruction:
      if (_constructionBuilding) _constructionBuilding->SetActive(true);
      EnableLivingTownCityConstructionEvent::Create().Send();
      // Nested call: the whole of SetState runs again for Production before this one returns. A
      // save left at UnderConstruction therefore also moves on when it is replayed.
      ChangeState(ConstructionState::Production);
      break;
    case ConstructionState::ConstructionComplete:
    case ConstructionState::Production:
      if (_constructionBuilding) _constructionBuilding->SetActive(true);
      break;
  }
}

// Resets the number and the save only; the button and the building object follow at the next
// SetState, for example on enable.
void LivingTownWorkerArea::ZeroProgress() {
  _stateIndex = 0;
  if (_saver) _saver->SetValue<int32_t>(CONSTRUCTION_STATE_SAVE_KEY, 0);
}

void LivingTownWorkerAreaUnlockText::PlayHighlightAnimation() {
  auto& tweens = engine::Engine::Get().Tweens();
  engine::Transform& t = GetTransform();
  // Ends a highlight still running, so two never scale the text together. Two yoyo loops take it
  // to 1.2 in one second and back in the next.
  tweens.KillByTarget(t);
  tweens.Scale(t, 1.2f, 1.0f).SetLoops(2, engine::LoopType::Yoyo);
}

void LivingTownWorkerAreaUnlockText::OnDisable() {
  if (engine::Engine::Exists()) engine::Engine::Get().Tweens().KillByTarget(GetTransform());
}

}  // namespace presswork
