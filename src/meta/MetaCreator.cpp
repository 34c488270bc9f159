/*
 * A creator picks its catalog entry and gives Load a step that builds the layer. Load wraps that
 * step in a completion that first records the new instance, then runs the step, which hands the
 * finished layer to the caller's callback. The load handle and the instance reference kept here
 * are what Release later cancels and gives back.
 */
#include "src/meta/MetaCreator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/meta/LivingTownMeta.h"
#include "src/meta/WarehouseMeta.h"

namespace presswork {

void MetaCreator::Release() {
  // Release also runs on destruction, when the catalog may be gone; asking Instance() without this
  // check could log a warning or create a new catalog.
  if (!AssetCatalog::HasInstance()) return;
  AssetCatalog* catalog = AssetCatalog::Instance();
  catalog->Cancel(_loadHandle);
  _loadHandle = {};
  if (engine::SceneObject* instance = _instantiatedInstance.Get()) catalog->ReleaseInstance(*instance);
  _instantiatedInstance.Reset();
}

bool MetaCreator::IsLoading() const {
  return _loadHandle.IsValid() && AssetCatalog::HasInstance() && AssetCatalog::Instance()->IsPending(_loadHandle);
}

void MetaCreator::Load(const AssetReference& entry, std::function<void(engine::SceneObject&)> built) {
  AssetCatalog* catalog = AssetCatalog::Instance();
  if (!catalog) return;
  // Drops only a load still pending; an instance already created is given back by Release, not
  // here.
  catalog->Cancel(_loadHandle);
  // The completion runs on a later frame, so it looks the creator up again through a Ref. If the
  // creator is gone, nobody would own the instance, and it goes straight back to the catalog.
  engine::Ref<MetaCreator> self(this);
  _loadHandle = catalog->InstantiateAsync(entry, [self, built = std::move(built)](engine::SceneObject& instance) {
    MetaCreator* creator = self.Get();
    if (!creator) {
      AssetCatalog::Instance()->ReleaseInstance(instance);
      return;
    }
    // Both fields are set before built runs, so code called from it sees the load as finished and
    // can already release the instance.
    creator->_loadHandle = {};
    creator->_instantiatedInstance = &instance;
    built(instance);
  });
}

void WarehouseMetaCreator::FactoryMethod(Callback callback, CurrencyType) {
  engine::Ref<WarehouseMetaCreator> self(this);
  Load(_assetReference, [self, callback = std::move(callback)](engine::SceneObject& instance) {
    auto* view = instance.GetComponent<WarehouseMetaView>();
    if (!view) engine::Log::Error("WarehouseMetaCreator: the warehouse template has no WarehouseMetaView");
    if (callback) callback(std::make_unique<WarehouseMeta>(view, self.Get()));
  });
}

const AssetReference& LivingTownMetaCreator::GetMetaAssetReference(CurrencyType currency) const {
  switch (currency) {
    case CurrencyType::Crypto: return _assetReferences[1];
    case CurrencyType::ThirdCurrency: return _assetReferences[2];
    case CurrencyType::FourthCurrency: return _assetReferences[3];
    default: return _assetReferences[0];
  }
}

void LivingTownMetaCreator::FactoryMethod(Callback callback, CurrencyType activeCurrency) {
  engine::Ref<LivingTownMetaCreator> self(this);
  Load(GetMetaAssetReference(activeCurrency), [self, callback = std::move(callback)](engine::SceneObject& instance) {
    auto* view = instance.GetComponent<LivingTownMetaView>();
    // A missing view is only logged: the callback still receives a layer, whose methods treat the
    // null view as a town already gone.
    if (!view) engine::Log::Error("LivingTownMetaCreator: the town template has no LivingTownMetaView");
    if (callback) callback(std::make_unique<LivingTownMeta>(view, self.Get()));
  });
}

}  // namespace presswork
