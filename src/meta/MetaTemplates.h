#pragma once
// The meta layer in the game scene: the catalog entries of the warehouse and of the four town
// looks, the meta system with its two creators, and the placeholder shown while no layer
// exists.

#include <array>
#include <memory>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"
#include "src/meta/AssetCatalog.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace presswork {

class MetaPlaceHolder;
class MetaSystem;
struct TownData;

// Where the layer and its placeholder stand, beside the factory.
inline constexpr engine::Vector3 kMetaPlaceHolderPosition{72, 0, 20};

AssetReference WarehouseMetaAssetReference();
// Entry 0 Money, 1 Crypto, 2 ThirdCurrency, 3 FourthCurrency.
std::array<AssetReference, 4> LivingTownMetaAssetReferences();

// The warehouse: a root with its view and the warehouse built under it.
engine::Template WarehouseMetaTemplate();
// A root "LivingTown_<look>" with its view and, when towns holds one, the town of the look
// built under it; without towns (or that town) the root stands empty.
engine::Template LivingTownMetaTemplate(CurrencyType look, std::shared_ptr<const TownData> towns);
// Registers the five entries above in the catalog (replacing earlier ones).
void RegisterMetaAssets(AssetCatalog& catalog, std::shared_ptr<const TownData> towns);

// The placeholder with its loading text, under parent (or as a root of the active scene).
MetaPlaceHolder& CreateMetaPlaceHolder(engine::Transform* parent);

// Registers the catalog entries and adds "MetaSystem" (the system and its creators) and the
// placeholder to scene. The system chooses and creates its layer when it starts.
MetaSystem& AddMetaSystem(engine::Scene& scene, std::shared_ptr<const TownData> towns);

}  // namespace presswork
