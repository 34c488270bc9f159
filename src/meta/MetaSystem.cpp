/*
 * Chooses one of the meta layers from the save, has its creator build it asynchronously and owns
 * the resulting IMeta. Initialize stores the chosen index in the registry, and Start and later
 * currency turns create from that index, so Initialize must run first. Other code learns of
 * changes through the created and released events.
 */
#include "src/meta/MetaSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/meta/MetaCreator.h"
#include "src/tutorial/MetaTutorialEvents.h"

namespace presswork {

MetaSystem::MetaSystem(std::vector<MetaCreator*> metaCreators) {
  _metaCreators.reserve(metaCreators.size());
  for (MetaCreator* c : metaCreators) _metaCreators.emplace_back(c);
}

// A missing key reads as 0 and is compared like a saved state. Only Locked selects the living
// town; every other state selects the warehouse.
int32_t MetaSystem::ChooseMetaIndex(const SaveSystem& save) {
  const int32_t state = save.Get<int32_t>(kWarehouseConstructionStateKey, 0);
  return state == static_cast<int32_t>(ConstructionState::Locked) ? kLivingTownMetaIndex : kWarehouseMetaIndex;
}

// Null for an index out of range and also for a creator that has since been destroyed, so callers
// must check.
MetaCreator* MetaSystem::Creator(int32_t metaIndex) const {
  if (metaIndex < 0 || static_cast<size_t>(metaIndex) >= _metaCreators.size()) return nullptr;
  return _metaCreators[static_cast<size_t>(metaIndex)].Get();
}

void MetaSystem::Initialize() {
  Vantor::Provide<IMetaIncome>(this);
  SaveSystem* save = Vantor::GetSystem<SaveSystem>();
  Vantor* registry = Vantor::Instance();
  if (!save || !registry) return;
  const int32_t index = ChooseMetaIndex(*save);
  registry->SetMetaIndex(index);
  engine::Log::Info("MetaIndex set to " + std::to_string(index));
}

void MetaSystem::OnDestroy() {
  Vantor::Withdraw<IMetaIncome>(this);
  BaseSystem::OnDestroy();
}

void MetaSystem::Start() {
  CurrencySystem* currencies = Vantor::GetSystem<CurrencySystem>();
  CreateMeta(currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money);
}

void MetaSystem::OnEnable() { EventManager::RegisterHandler(this, &MetaSystem::OnTurnActiveCurrency); }
void MetaSystem::OnDisable() { EventManager::UnregisterHandler(this, &MetaSystem::OnTurnActiveCurrency); }

void MetaSystem::CreateMeta(CurrencyType currency) {
  const int32_t index = Vantor::Instance() ? Vantor::Instance()->MetaIndex() : kLivingTownMetaIndex;
  MetaCreator* creator = Creator(index);
  if (!creator) {
    engine::Log::Error("MetaSystem: no meta creator for meta index " + std::to_string(index));
    return;
  }
  // Creation may finish frames later, when this system could already be gone; the Ref then yields
  // null and the new layer is dropped.
  engine::Ref<MetaSystem> self(this);
  creator->FactoryMethod(
      [self](std::unique_ptr<IMeta> meta) {
        if (MetaSystem* system = self.Get()) system->OnMetaCreationComplete(std::move(meta));
      },
      currency);
}

void MetaSystem::OnMetaCreationComplete(std::unique_ptr<IMeta> meta) {
  // Stored before the event is sent, so handlers already find the new layer as the current one.
  // The assignment also destroys the previous IMeta object.
  _currentMeta = std::move(meta);
  MetaCreatedEvent::Create(this).Send();
}

// The notice goes out before the layer's objects are released. The pointer itself is kept until
// the next creation completes, so a non-null current layer may have no scene objects left.
void MetaSystem::ReleaseCurrentMeta() {
  if (!_currentMeta) return;
  MetaReleasedEvent::Create().Send();
  _currentMeta->ReleaseMeta();
}

void MetaSystem::OnTurnActiveCurrency(TurnActiveCurrencyEvent& e) {
  if (!_currentMeta) {
    // The first layer is still loading: nothing to reset or release, but the layer must come in
    // the new currency's look, so the load still running is restarted with it.
    const int32_t index = Vantor::Instance() ? Vantor::Instance()->MetaIndex() : kLivingTownMetaIndex;
    if (MetaCreator* creator = Creator(index); creator && creator->IsLoading()) CreateMeta(e.ToCurrency);
    return;
  }
  // Progress is reset while the layer still has its objects, whether or not it is rebuilt. A layer
  // with a single look stops after this; the living town goes on to be released and created again
  // in the new currency.
  _currentMeta->ZeroProgress();
  if (!_currentMeta->ActiveCurrencyMetaViewChange()) return;
  ReleaseCurrentMeta();
  CreateMeta(e.ToCurrency);
}

}  // namespace presswork
