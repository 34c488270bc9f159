/*
 * Assembles the meta layer's scene objects in code and registers the build recipes in the asset
 * catalog under string keys. A template is a name plus a build function, so registering one builds
 * nothing yet; the warehouse or a town comes into being when that function runs on a root object.
 * AddMetaSystem ties the parts together: it registers the recipes, makes two creators that are
 * handed only asset keys, adds the placeholder, and last adds the system that receives both
 * creators.
 */
#include "src/meta/MetaTemplates.h"

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/meta/LivingTownMeta.h"
#include "src/meta/MetaCreator.h"
#include "src/meta/MetaPlaceHolder.h"
#include "src/meta/MetaSystem.h"
#include "src/meta/WarehouseMeta.h"
#include "src/town/TownData.h"
#include "src/town/TownTemplate.h"
#include "src/town/agents/AgentTaskHolder.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseTemplate.h"

namespace presswork {
namespace {

// LivingTownMetaAssetReferences reads this list by position, so its order decides which look each
// entry stands for, and it must hold at least as many looks as that array has entries.
constexpr CurrencyType kTownLooks[] = {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                                       CurrencyType::FourthCurrency};

// Registration and the creator's references both take their keys from here; a key spelled
// separately in one place would no longer find its template.
std::string TownKey(CurrencyType look) { return "Meta/LivingTown_" + std::string(CurrencyTypeName(look)); }

}  // namespace

AssetReference WarehouseMetaAssetReference() { return {"Meta/WareHouse"}; }

std::array<AssetReference, 4> LivingTownMetaAssetReferences() {
  std::array<AssetReference, 4> entries;
  for (size_t i = 0; i < entries.size(); ++i) entries[i] = {TownKey(kTownLooks[i])};
  return entries;
}

engine::Template WarehouseMetaTemplate() {
  return {"WareHouse", [](engine::SceneObject& root) {
            root.GetTransform().SetLocalPosition(kMetaPlaceHolderPosition);
            WarehouseParts parts = BuildWarehouse(root.GetTransform());
            root.AddComponent<WarehouseMetaView>(parts.constructions, std::move(parts.handTutorialTransforms));
          }};
}

engine::Template LivingTownMetaTemplate(CurrencyType look, std::shared_ptr<const TownData> towns) {
  // The function may run long after registration, so it captures the shared pointer by value and
  // thereby keeps the town data alive as long as the template exists.
  return {"LivingTown_" + std::string(CurrencyTypeName(look)), [look, towns](engine::SceneObject& root) {
            // These stay null, and the hand points empty, when there is no town for the look; the
            // view is added in either case, so its users must expect missing parts.
            LivingTownBuildingManager* buildings = nullptr;
            LivingTownWorkerArea* workerArea = nullptr;
            AgentTaskHolder* tasks = nullptr;
            std::vector<engine::Transform*> handPoints;
            if (towns && towns->ForLook(look)) {
              engine::SceneObject& town = BuildTown(*towns, look, &root.GetTransform());
              if (const TownRoot* parts = town.GetComponent<TownRoot>()) {
                buildings = parts->GetParts().buildingManager;
                workerArea = parts->GetParts().workerArea;
                handPoints = parts->GetParts().handTutorialTransforms;
              }
              // Searched for below the town itself rather than taken from the TownRoot parts, so a
              // town without that component can still supply its tasks.
              tasks = town.GetComponentInChildren<AgentTaskHolder>(true);
            }
            root.AddComponent<LivingTownMetaView>(look, buildings, workerArea, tasks, std::move(handPoints));
          }};
}

void RegisterMetaAssets(AssetCatalog& catalog, std::shared_ptr<const TownData> towns) {
  catalog.Register(WarehouseMetaAssetReference().key, WarehouseMetaTemplate());
  for (CurrencyType look : kTownLooks) catalog.Register(TownKey(look), LivingTownMetaTemplate(look, towns));
}

MetaPlaceHolder& CreateMetaPlaceHolder(engine::Transform* parent) {
  engine::SceneObject& root = engine::SceneObject::Create("MetaPlaceHolder", parent);
  root.GetTransform().SetLocalPosition(kMetaPlaceHolderPosition);
  // The visuals: a world-space canvas facing the camera's way, holding the loading text.
  engine::SceneObject& visuals = engine::SceneObject::Create("Renderers", &root.GetTransform());
  engine::RectTransform::Ensure(visuals).SetSizeDelta({800, 200});
  visuals.AddComponent<engine::Canvas>(engine::RenderMode::WorldSpace);
  // The 800 by 200 layout shrinks to 16 by 4 units in the placeholder's space, which lets the font
  // size stay a large number.
  visuals.GetTransform().SetLocalScale(engine::Vector3::One() * 0.02f);
  visuals.GetTransform().SetLocalPosition({0, 3, 0});
  engine::SceneObject& label = engine::SceneObject::Create("LoadingText", &visuals.GetTransform());
  engine::RectTransform::Ensure(label).Stretch();
  auto& text = label.AddComponent<engine::Text>(MetaPlaceHolder::TEXT);
  text.SetFontSize(90);
  text.SetAlignment(engine::TextAlignment::Center);
  text.SetRaycastTarget(false);
  return root.AddComponent<MetaPlaceHolder>(std::vector<engine::Text*>{&text}, &visuals);
}

MetaSystem& AddMetaSystem(engine::Scene& scene, std::shared_ptr<const TownData> towns) {
  // Without a catalog the registration is skipped and the scene objects are still created. It
  // comes before the system is added because the creators refer to these entries by key.
  if (AssetCatalog* catalog = AssetCatalog::Instance()) RegisterMetaAssets(*catalog, std::move(towns));
  engine::SceneObject& root = engine::SceneObject::CreateIn(scene, "MetaSystem");
  auto& warehouse = engine::SceneObject::Create("WarehouseMetaCreator", &root.GetTransform())
                        .AddComponent<WarehouseMetaCreator>(WarehouseMetaAssetReference());
  auto& town = engine::SceneObject::Create("LivingTownMetaCreator", &root.GetTransform())
                   .AddComponent<LivingTownMetaCreator>(LivingTownMetaAssetReferences());
  CreateMetaPlaceHolder(&engine::SceneObject::CreateIn(scene, "Meta").GetTransform());
  // The position in this list is the meta index: the warehouse must stay at 0 and the town at 1 to
  // match kWarehouseMetaIndex and kLivingTownMetaIndex.
  return root.AddComponent<MetaSystem>(std::vector<MetaCreator*>{&warehouse, &town});
}

}  // namespace presswork
