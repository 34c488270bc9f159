#pragma once
// The creators of the meta layers: each instantiates its layer's catalog entry asynchronously,
// and when the instance exists builds the layer's IMeta around the view on the instance's root
// and hands it to the callback. The created instance belongs to the creator until Release (or
// the creator's destruction) gives it back to the catalog.

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"
#include "src/meta/AssetCatalog.h"
#include "src/meta/IMeta.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class MetaCreator : public engine::Component {
 public:
  using Callback = std::function<void(std::unique_ptr<IMeta>)>;

  // Starts creating the layer in the look of activeCurrency; callback runs once it exists. A
  // creation still loading is dropped first, so only the latest request completes.
  virtual void FactoryMethod(Callback callback, CurrencyType activeCurrency) = 0;
  // Drops a creation still loading and gives the created instance back to the catalog.
  void Release();

  bool IsLoading() const;
  engine::SceneObject* InstantiatedInstance() const { return _instantiatedInstance.Get(); }

  void OnDestroy() override { Release(); }

 protected:
  // Loads entry; built runs with the new instance, already stored as the creator's.
  void Load(const AssetReference& entry, std::function<void(engine::SceneObject&)> built);

 private:
  AssetLoadHandle _loadHandle;
  engine::Ref<engine::SceneObject> _instantiatedInstance;
};

class WarehouseMetaCreator : public MetaCreator {
 public:
  WarehouseMetaCreator() = default;
  explicit WarehouseMetaCreator(AssetReference assetReference) : _assetReference(std::move(assetReference)) {}

  // The warehouse has one look; the currency is ignored.
  void FactoryMethod(Callback callback, CurrencyType activeCurrency) override;

 private:
  AssetReference _assetReference;  // authored
};

class LivingTownMetaCreator : public MetaCreator {
 public:
  LivingTownMetaCreator() = default;
  explicit LivingTownMetaCreator(std::array<AssetReference, 4> assetReferences)
      : _assetReferences(std::move(assetReferences)) {}

  void FactoryMethod(Callback callback, CurrencyType activeCurrency) override;
  // Entry 1 for Crypto, 2 for ThirdCurrency, 3 for FourthCurrency, 0 for anything else.
  const AssetReference& GetMetaAssetReference(CurrencyType currency) const;

 private:
  std::array<AssetReference, 4> _assetReferences;  // authored, one town look per currency
};

}  // namespace presswork
