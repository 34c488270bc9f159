/*
 * Runs a building site from locked to paying gold. Configuration comes first through
 * SetConstructionData, then ReloadState enters the saved state; later moves go through
 * ChangeState, whose SetState saves the state and then sets the button, mesh, progress text and
 * claim to match. Workers feed IncreaseProgress, which completes the site at its box cost, and the
 * claim button calls back into ClaimTrophy to start production. From then on Update pays income on
 * a timer. State and delivered units are cached after the first read, and changes are written
 * through to the Saver.
 */
#include "src/warehouse/Construction.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/MachineSystem.h"
#include "src/production/OfferEvents.h"
#include "src/tutorial/MetaTutorialEvents.h"
#include "src/warehouse/ConstructionUnlockButton.h"
#include "src/warehouse/WarehouseEvents.h"
#include "src/warehouse/WarehousePools.h"
#include "src/warehouse/Worker.h"

namespace presswork {

Worker* WorkSlot::OccupiedWorker() const { return occupiedWorker_.Get(); }
void WorkSlot::SetOccupiedWorker(Worker* worker) { occupiedWorker_ = worker; }

// The building.

void ConstructionMesh::Show(int32_t count, int32_t target) {
  if (completed_) return;
  GetSceneObject().SetActive(true);
  const float f = target > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(target), 0.0f, 1.0f) : 1.0f;
  planePosition_ = links_.bottomPosition + (links_.topPosition - links_.bottomPosition) * f;
  // What stands below the plane shows: the model grows from the ground to its full height.
  if (links_.bottom) links_.bottom->GetTransform().SetLocalScale({1, std::max(f, 0.04f), 1});
  if (links_.top) links_.top->SetActive(true);
  if (count >= target) {
    completed_ = true;
    if (links_.top) links_.top->SetActive(false);
  }
}

// Sets completed_ as well, because a site reloaded straight into production never went through
// Show. Scale and material are set outright for the same reason.
void ConstructionMesh::ShowProduction() {
  completed_ = true;
  planePosition_ = links_.topPosition;
  if (links_.bottom) {
    links_.bottom->GetTransform().SetLocalScale(engine::Vector3::One());
    if (auto* renderer = links_.bottom->GetComponent<engine::MeshRenderer>()) renderer->material = links_.bottomDefaultMaterial;
  }
  if (links_.top) links_.top->SetActive(false);
  GetSceneObject().SetActive(true);
}

void ConstructionMesh::Hide() { GetSceneObject().SetActive(false); }

void ConstructionMesh::ResetMaterials() {
  if (!links_.bottom) return;
  if (auto* renderer = links_.bottom->GetComponent<engine::MeshRenderer>()) renderer->material = links_.bottomMaterial;
}

// Stretches the model to 1.25 of its height and springs back. Running tweens are killed and the
// scale reset first, so a repeat starts from full size and not from a half-finished stretch.
void ConstructionMesh::PlayClaimAnimation() {
  if (!links_.bottom || !engine::Engine::Exists()) return;
  if (links_.claimFireworks) links_.claimFireworks->Emit(40);
  engine::Transform& model = links_.bottom->GetTransform();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(model);
  model.SetLocalScale(engine::Vector3::One());
  tweens.MakeSequence()
      .Append(tweens.Scale(model, engine::Vector3{1, 1.25f, 1}, 0.42f).SetEase(engine::Ease::OutSine))
      .Append(tweens.Scale(model, engine::Vector3::One(), 0.42f).SetEase(engine::Ease::OutElastic, 1))
      .SetTarget(model);
}

// The tweens write to the model's transform, so they end with this component. The engine check
// covers shutdown, when there may be no tween manager to ask.
void ConstructionMesh::OnDisable() {
  if (links_.bottom && engine::Engine::Exists()) engine::Engine::Get().Tweens().KillByTarget(links_.bottom->GetTransform());
}

// The claim.

void ConstructionTrophyClaimButton::Show(int32_t trophy) {
  if (text_) text_->SetText("CLAIM\n" + std::to_string(trophy) + "<sprite=0>");
  GetSceneObject().SetActive(true);
}

void ConstructionTrophyClaimButton::Hide() { GetSceneObject().SetActive(false); }

void ConstructionTrophyClaimButton::Click() {
  if (Construction* construction = construction_.Get()) construction->ClaimTrophy();
}

void ConstructionTrophyClaimButton::SetConstruction(Construction* construction) { construction_ = construction; }

// The site.

Construction::Construction(Links links) : links_(std::move(links)) { workingWorkers_.reserve(8); }

CurrencySystem* Construction::Wallet() {
  if (!currencySystem_) currencySystem_ = Vantor::GetSystem<CurrencySystem>();
  return currencySystem_.Get();
}

// A negative cache means not read yet. The clamp turns a saved number outside the enum into the
// nearest valid state, so the switch in SetState gets a known value.
ConstructionState Construction::State() {
  if (stateCache_ < 0)
    stateCache_ = savedState_.Read(links_.saver, 0);
  return static_cast<ConstructionState>(std::clamp(stateCache_, 0, static_cast<int32_t>(ConstructionState::Production)));
}

void Construction::SetStateValue(ConstructionState state) {
  stateCache_ = static_cast<int32_t>(state);
  savedState_.Write(links_.saver, stateCache_);
}

// A negative saved count becomes 0, which also keeps the cache from looking unread.
int32_t Construction::Delivered() {
  if (deliveredCache_ < 0)
    deliveredCache_ = std::max(0, savedDelivered_.Read(links_.saver, 0));
  return deliveredCache_;
}

// Has to run before a state is entered: SetState branches on boxCost and shows the trophy count
// from this data. The unlock button also gets its click actions here, and SetState clears the
// price button's action once the site is unlocked.
void Construction::SetConstructionData(const ConstructionData& data, std::string id) {
  constructionData_ = data;
  constructionId_ = std::move(id);
  if (links_.unlockButton) links_.unlockButton->Initialize(this, data.unlockCost);
  if (links_.claimButton) links_.claimButton->SetConstruction(this);
}

// States compare by their numeric order, so a repeated or late request does nothing. The state is
// saved before the events go out. With a box cost of 0, SetState calls back into this method for
// Production, so two state events are sent, both with the site already in Production.
void Construction::ChangeState(ConstructionState state) {
  if (static_cast<int32_t>(State()) >= static_cast<int32_t>(state)) return;
  SetState(state);
  ConstructionStateChangedEvent::Create(this).Send();
  if (state == ConstructionState::UnderConstruction && constructionData_.boxCost != 0)
    BuildConstructionProductStateEvent::Create().Send();
}

// The building material goes on first because ShowProduction replaces it with the finished one;
// the other order would leave a producing site in its building look.
void Construction::ReloadState() {
  if (links_.mesh) links_.mesh->ResetMaterials();
  SetState(State());
}

void Construction::SetState(ConstructionState state) {
  SetStateValue(state);
  if (links_.unlockButton) links_.unlockButton->SetState(state);
  // Off by default; only a site still taking units turns the text on again below.
  ShowProgressText(false);
  switch (state) {
    case ConstructionState::UnderConstruction:
      if (constructionData_.boxCost != 0) {
        ShowBuildingAt(Delivered());
      } else {
        WarehouseProductStateEvent::Create().Send();
        ChangeState(ConstructionState::Production);
        // The nested call has already set everything for Production. Going on from here would show
        // the progress text again over a finished building.
        return;
      }
      ShowProgressText(true);
      break;
    case ConstructionState::ConstructionComplete:
      ShowBuildingAt(constructionData_.boxCost);
      if (links_.claimButton) links_.claimButton->Show(constructionData_.trophy);
      // Returns early to skip the shared Hide at the end, which would remove the claim just shown.
      return;
    case ConstructionState::Production:
      // The payout timer starts on entry, also after a restart, so the first payment comes a full
      // interval later and time spent away earns nothing here.
      lastProductCreateTime_ = engine::Time::GameTime();
      productionStart_ = true;
      if (links_.mesh) links_.mesh->ShowProduction();
      break;
    case ConstructionState::Locked:
    case ConstructionState::ReadyForConstruction:
      if (links_.mesh) links_.mesh->Hide();
      break;
  }
  if (links_.claimButton) links_.claimButton->Hide();
}

void Construction::ShowBuildingAt(int32_t count) {
  if (links_.mesh) links_.mesh->Show(count, constructionData_.boxCost);
  if (!links_.progressionText || constructionData_.boxCost <= 0) return;
  const float f = std::clamp(static_cast<float>(count) / static_cast<float>(constructionData_.boxCost), 0.0f, 1.0f);
  // "%{0}" with the whole per cent; a short string, so no allocation per unit.
  std::string& text = links_.progressionText->text;
  text.assign("%");
  const int percent = static_cast<int>(f * 100);
  char digits[4];
  int n = 0;
  // Digits come out lowest first and are pushed back in reverse: 3 of 8 units is 37 after
  // truncation, stored as 7, 3 and shown as %37. The n == 0 test writes one digit for zero, and
  // the clamp above keeps the value to three digits.
  for (int v = percent; n == 0 || v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
  while (n > 0) text.push_back(digits[--n]);
}

void Construction::ShowProgressText(bool shown) {
  if (links_.progressionText) links_.progressionText->GetSceneObject().SetActive(shown);
}

// The count is saved before the state can change. Overshoot is kept: 9 of 10 plus 3 saves 12,
// shows 100 per cent and completes the site.
void Construction::IncreaseProgress(int32_t n) {
  deliveredCache_ = Delivered() + n;
  savedDelivered_.Write(links_.saver, deliveredCache_);
  ShowBuildingAt(deliveredCache_);
  if (deliveredCache_ >= constructionData_.boxCost) ChangeState(ConstructionState::ConstructionComplete);
}

// The state check lets trophies be paid once, since the move to Production closes it. The
// animation comes last because ShowProduction resets the scale and material it starts from.
void Construction::ClaimTrophy() {
  if (State() != ConstructionState::ConstructionComplete) return;
  if (CurrencySystem* wallet = Wallet())
    if (CurrencyData* trophies = wallet->GetTrophyCurrency())
      trophies->AddCurrency(constructionData_.trophy, CurrencySenderType::ConstructionCompleted_Earn);
  ChangeState(ConstructionState::Production);
  if (links_.mesh) links_.mesh->PlayClaimAnimation();
}

// Compares squared distances, which order the same as real ones without a root; on a tie the
// earlier slot wins. Nothing is reserved: until SetOccupiedWorker is called on the slot, another
// caller can get the same one.
WorkSlot* Construction::GetClosestAvailableWorkSlot(engine::Vector3 position) const {
  WorkSlot* best = nullptr;
  float bestDistance = 0;
  for (WorkSlot* slot : links_.workSlots) {
    if (!slot || slot->OccupiedWorker()) continue;
    const float d = (slot->GetTransform().Position() - position).SqrLength();
    if (!best || d < bestDistance) {
      best = slot;
      bestDistance = d;
    }
  }
  return best;
}

bool Construction::HasAvailableSlot() const {
  return std::any_of(links_.workSlots.begin(), links_.workSlots.end(),
                     [](const WorkSlot* s) { return s && !s->OccupiedWorker(); });
}

// A worker is listed once however often it is added. The raw pointers are only compared and
// counted here, never followed.
void Construction::AddWorker(Worker* worker) {
  if (std::find(workingWorkers_.begin(), workingWorkers_.end(), worker) == workingWorkers_.end())
    workingWorkers_.push_back(worker);
}

void Construction::RemoveWorker(Worker* worker) {
  workingWorkers_.erase(std::remove(workingWorkers_.begin(), workingWorkers_.end(), worker), workingWorkers_.end());
}

void Construction::OnEnable() {
  EventManager::RegisterHandler(this, &Construction::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &Construction::OnSpeedOfferDisable);
}

void Construction::OnDisable() {
  EventManager::UnregisterHandler(this, &Construction::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &Construction::OnSpeedOfferDisable);
}

void Construction::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) { speedOfferMultiplier_ = 2; }
void Construction::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) { speedOfferMultiplier_ = 1; }

void Construction::Update() {
  if (productionStart_ && constructionData_.income > 0) Payout();
}

// Pays at most once per call and restarts the timer from now, so a long frame isn't made up with
// extra payments. The speed offer halves the wait from 2.5 to 1.25 seconds, while the machine
// system's multiplier scales the amount: an income of 10 at 2 pays 20. The label is optional and
// doesn't affect the payment.
void Construction::Payout() {
  const double now = engine::Time::GameTime();
  if (now - lastProductCreateTime_ <= static_cast<double>(kPayoutSeconds / speedOfferMultiplier_)) return;
  lastProductCreateTime_ = now;
  if (!machineSystem_) machineSystem_ = Vantor::GetSystem<MachineSystem>();
  const float multiplier = machineSystem_ ? machineSystem_->GetIncomeOfferMultiplier() : 1.0f;
  const float amount = constructionData_.income * multiplier;
  if (CurrencySystem* wallet = Wallet())
    if (CurrencyData* gold = wallet->GetGoldCurrency()) gold->AddCurrency(amount, CurrencySenderType::ConstructionProduct_Earn);
  ConstructionProductPoolController* labels = links_.labelPool;
  if (labels && links_.productCreatePoint)
    if (ConstructionProduct* label = labels->SpawnLabel(links_.productCreatePoint->Position())) label->SetCountData(amount);
}

}  // namespace presswork
