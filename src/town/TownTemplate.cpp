/*
 * Assembles a whole town in code from one authored record: ground, buildings with their buttons
 * and savers, worker area, and pedestrian and vehicle traffic. BuildTown wraps the work in a
 * template and instantiates it at once. Many parts refer to each other, so objects are made first
 * and the links back are filled in later: buttons get their building, buildings their
 * prerequisites and worker manager. The finished set of references is moved into TownRoot as the
 * last step, and TownRoot answers questions about the town from it and passes the city
 * construction event to the worker manager.
 */
#include "src/town/TownTemplate.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/framework/save/Saver.h"
#include "src/production/buttons/WorldButtonTemplates.h"
#include "src/production/factory/FactoryLayout.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/LivingTownBuildingManager.h"
#include "src/town/LivingTownBuildingRenderer.h"
#include "src/town/LivingTownBuildingUnlockButton.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/town/LivingTownConstructionSite.h"
#include "src/town/LivingTownEarningBuilding.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/town/TownEvents.h"
#include "src/town/TownGround.h"
#include "src/town/WorldSiteButtons.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentMovementController.h"
#include "src/town/agents/AgentTaskHolder.h"
#include "src/town/agents/AgentTemplates.h"
#include "src/town/agents/LivingTownWorkerManager.h"

namespace presswork {
namespace {

// Shared by every saver created here; the second argument, a building's id or "WorkerArea", is
// what tells them apart, so no building may use "WorkerArea" as its id.
constexpr const char* kSaverPrefix = "Town";
constexpr float kButtonHeight = 4.5f;

// The position is relative to the parent, and leaving it out puts the child at the parent's
// origin.
engine::SceneObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  return o;
}


// A small world-space label, with an optional fill image behind it.
engine::Text& Label(engine::Transform& parent, const std::string& name, engine::Vector3 local,
                    engine::Image** fill = nullptr) {
  engine::SceneObject& o = Child(parent, name, local);
  // A label in the world, read from the camera; taps reach the town by its colliders.
  o.AddComponent<engine::Canvas>(engine::RenderMode::WorldSpace);
  // Canvas units are shrunk a hundredfold, so 100 units of label measure 1 unit in the world.
  o.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  FaceCamera(o.GetTransform());
  if (fill) {
    engine::SceneObject& ring = Child(o.GetTransform(), "Fill");
    auto& image = ring.AddComponent<engine::Image>("Town_Fill");
    image.SetRaycastTarget(false);
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Radial360);
    *fill = &image;
  }
  // The text sits on a child, so the returned component's parent is the label's root. Callers go
  // up exactly one level to hide or extend the whole label; another level in between would break
  // them.
  engine::SceneObject& t = Child(o.GetTransform(), "Text");
  engine::Text& text = t.AddComponent<engine::Text>();
  text.SetRaycastTarget(false);
  return text;
}

// Built on the first call and shared by all buildings afterwards. The builder captures nothing, so
// it can run long after this function has returned.
std::shared_ptr<const engine::Template> ScaffoldingTemplate() {
  static const auto t = std::make_shared<const engine::Template>(engine::Template{
      "ConstructionSite", [](engine::SceneObject& root) {
        root.AddComponent<engine::MeshRenderer>("Town_Scaffolding", "Town_Wood");
        std::vector<ConstructionSiteAnimator*> animators;
        for (int i = 0; i < 2; ++i) {
          engine::SceneObject& tool =
              engine::SceneObject::Create("Crane" + std::to_string(i), &root.GetTransform());
          tool.GetTransform().SetLocalPosition({i == 0 ? -1.5f : 1.5f, 2, 0});
          tool.AddComponent<engine::MeshRenderer>("Town_Crane", "Town_Metal");
          // The animators are collected while the cranes are made because the site component takes
          // the full list in its constructor, after the loop.
          animators.push_back(&tool.AddComponent<ConstructionSiteAnimator>());
        }
        root.AddComponent<LivingTownConstructionSite>(std::move(animators));
      }});
  return t;
}

engine::Template Effect(const char* name) {
  return {name, [](engine::SceneObject& root) { root.AddComponent<engine::ParticleSystem>().Emit(24); }};
}

// One immutable set of effects serves every building renderer, so a change here shows on all
// buildings in every look.
std::shared_ptr<const LivingTownBuildingRenderData> RenderData() {
  static const auto d = std::make_shared<const LivingTownBuildingRenderData>(LivingTownBuildingRenderData{
      Effect("ConstructionStartVFX"), Effect("ConstructionCompleteVFX"), Effect("CollectEarningsVFX")});
  return d;
}

// The result becomes part of mesh and material names: Crypto gives "Neon", hence "Town_Neon" and
// "TownGround_Neon". A new look needs assets under the matching names as well as a case here;
// without a case it is drawn as "Modern".
const char* LookName(CurrencyType look) {
  switch (look) {
    case CurrencyType::Crypto: return "Neon";
    case CurrencyType::ThirdCurrency: return "Rome";
    case CurrencyType::FourthCurrency: return "Future";
    default: return "Modern";
  }
}

// Points under a parent object, one child per point.
engine::Transform& PointList(engine::Transform& parent, const std::string& name,
                             const std::vector<engine::Vector3>& points, std::vector<engine::Transform*>* out) {
  // The holder stays at the parent's origin, so the points are in the parent's space. Child order
  // is the order of the points, which the traffic paths rely on later. Pass null for out when the
  // holder alone is enough.
  engine::SceneObject& list = Child(parent, name);
  for (size_t i = 0; i < points.size(); ++i) {
    engine::SceneObject& p = Child(list.GetTransform(), "Point" + std::to_string(i), points[i]);
    if (out) out->push_back(&p.GetTransform());
  }
  return list.GetTransform();
}

}  // namespace

// Gives 0 while the parts are not filled in yet, so it can be asked at any time during building.
int TownRoot::ProductionBuildingCount() const {
  return parts_.buildingManager ? parts_.buildingManager->InProductionCount() : 0;
}

bool TownRoot::IsWorkerAreaInProduction() const {
  return parts_.workerArea && parts_.workerArea->State() == ConstructionState::Production;
}

// The handler is registered only while the component is enabled; the two calls must stay paired so
// that no event reaches a disabled or destroyed town.
void TownRoot::OnEnable() { EventManager::RegisterHandler(this, &TownRoot::OnCityConstruction); }
void TownRoot::OnDisable() { EventManager::UnregisterHandler(this, &TownRoot::OnCityConstruction); }

void TownRoot::OnCityConstruction(EnableLivingTownCityConstructionEvent&) {
  if (parts_.workerManager) parts_.workerManager->OnCityConstructionEnabled();
}

// The builder captures this function's locals and parameters by reference, so the template must be
// used up before the call returns and never stored for later.
engine::SceneObject& BuildTown(const TownData& data, CurrencyType look, engine::Transform* parent) {
  const TownRecord* record = data.ForLook(look);
  const std::string lookName = LookName(look);
  engine::Template tmpl{record ? record->name : "Town", [&](engine::SceneObject& root) {
    engine::Transform& rt = root.GetTransform();
    TownRoot::Parts parts;
    parts.look = look;
    // Points into the caller's TownData, which therefore has to outlive the town and must not have
    // its towns vector changed meanwhile.
    parts.record = record;
    auto& town = root.AddComponent<TownRoot>();
    // With no record for the look, the result is still a valid object with a TownRoot, but it has
    // no children and its parts keep their defaults, which is why the TownRoot methods check for
    // null.
    if (!record) return;
    rt.SetLocalPosition(record->origin);
    // The origin is subtracted again inside, so the ground lands on the same spot whichever town
    // is built: with an origin of {-20, 0, 10} its local position is {-9, 0, 37}, which adds up to
    // {-29, 0, 47}.
    AddTownGround(rt, record->origin, lookName);

    // Workers first: every building is handed the town's worker manager.
    engine::SceneObject& workers = Child(rt, "Workers");
    PointList(rt, "WorkerSpawnPoints", record->workerSpawnPoints, &parts.workerSpawnPoints);

    engine::SceneObject& buildingsObject = Child(rt, "Buildings");
    std::vector<std::vector<engine::Transform*>> pathPoints;
    std::vector<LivingTownBuilding*> buildings;
    // The worker manager takes the paths at construction, so the points are laid out first.
    std::vector<engine::SceneObject*> buildingObjects;
    for (const TownBuildingRecord& b : record->buildings) {
      engine::SceneObject& o = Child(buildingsObject.GetTransform(), b.name, b.position);
      buildingObjects.push_back(&o);
      std::vector<engine::Transform*> points;
      engine::SceneObject& path = Child(o.GetTransform(), "WorkerPath");
      // Route points are in the town's space but their holder hangs under the building, so the
      // holder is moved back to the town's origin. Otherwise a point {2, 0, 3} of a building at
      // {10, 0, 5} would end up at {12, 0, 8}. This sets a world position, so it matches the town
      // root only while the root's parent adds no offset.
      path.GetTransform().SetPosition(record->origin);
      for (size_t i = 0; i < b.workerPath.size(); ++i)
        points.push_back(&Child(path.GetTransform(), "Point" + std::to_string(i), b.workerPath[i]).GetTransform());
      parts.workerPaths.push_back(&path.GetTransform());
      pathPoints.push_back(std::move(points));
    }

    // Second pass, over the objects laid out above. The record's buildings, buildingObjects,
    // buildings and pathPoints all share the index i, so nothing may be skipped or reordered in
    // either loop.
    for (size_t i = 0; i < record->buildings.size(); ++i) {
      const TownBuildingRecord& b = record->buildings[i];
      engine::SceneObject& o = *buildingObjects[i];
      engine::Transform& bt = o.GetTransform();
      auto& saver = o.AddComponent<Saver>(kSaverPrefix, b.id);

      Child(bt, "Lot").AddComponent<engine::MeshRenderer>("TownLot", "TownGround_" + lookName);
      engine::SceneObject& model = Child(bt, "Model");
      model.AddComponent<engine::MeshRenderer>(b.mesh, "Town_" + lookName);
      engine::SceneObject& zoom = Child(bt, "CameraZoomPoint", {12, 14, 0});  // the camera looks toward -x
      engine::SceneObject& canvasPoint = Child(bt, "CanvasPoint", {0, kButtonHeight, 0});

      engine::Image* leftFill = nullptr;
      engine::Text& leftText = Label(canvasPoint.GetTransform(), "ConstructionLeftPanel", {}, &leftFill);
      // One level up from the text is the panel's root, so hiding it takes the fill ring along
      // with the text.
      engine::SceneObject* leftPanel = &leftText.GetTransform().Parent()->GetSceneObject();
      leftPanel->SetActive(false);

      const ClaimButtonParts population = ClaimButton(canvasPoint.GetTransform(), "PopulationClaimButton", {}, false);
      // The button starts without a building because of a circle: the building needs its renderer,
      // and the renderer needs this button. SetBuilding closes the circle once the building
      // exists.
      auto& populationButton = population.root->AddComponent<LivingTownPopulationClaimButton>(nullptr, population.text);
      population.root->SetActive(false);

      // Stays null for a building without income, and that null later picks the plain renderer and
      // the plain building class. Both choices test the same pointer, so the two classes always
      // match.
      LivingTownEarningsClaimButton* earningsButton = nullptr;
      if (b.isEarningBuilding) {
        const ClaimButtonParts earning =
            ClaimButton(canvasPoint.GetTransform(), "EarningsClaimButton", {0, TownLayout::kEarningsClaimRise, 0}, true);
        earningsButton = &earning.root->AddComponent<LivingTownEarningsClaimButton>(LivingTownEarningsClaimButton::Links{
            nullptr, earning.text, earning.ring, earning.backgroundImage, earning.background});
        earning.root->SetActive(false);
      }

      LivingTownBuildingRenderer::Links rl;
      rl.renderData = RenderData();
      rl.canvasPoint = &canvasPoint.GetTransform();
      rl.meshParentTransform = &model.GetTransform();
      rl.constructionLeftPanel = leftPanel;
      rl.constructionLeftText = &leftText;
      rl.constructionLeftImage = leftFill;
      rl.populationClaimButton = &populationButton;
      rl.constructionSiteTemplate = ScaffoldingTemplate();
      LivingTownBuildingRenderer* renderer =
          earningsButton ? &o.AddComponent<LivingTownEarningBuildingRenderer>(rl, earningsButton)
                         : &o.AddComponent<LivingTownBuildingRenderer>(rl);

      // Attached to the building itself and not to the canvas point, though at the same height, so
      // switching the canvas point off would leave this button alone.
      engine::SceneObject& unlockObject = Child(bt, "UnlockButton", {0, kButtonHeight, 0});
      const UnlockParts unlockParts = AddUnlockParts(unlockObject.GetTransform(), RewardedWorldUIType::LivingTown);
      auto& unlock = unlockObject.AddComponent<LivingTownBuildingUnlockButton>(unlockParts.reveal, unlockParts.price,
                                                                               unlockParts.rewarded);

      // The prerequisites are left out here, since they are pointers to buildings that may not
      // have been created yet.
      LivingTownBuildingData d;
      d.constructionId = b.id;
      d.unlockGoldAmount = b.unlockGoldAmount;
      d.isEarningBuilding = b.isEarningBuilding;
      d.isIncomeGold = b.isIncomeGold;
      d.incomeAmount = b.incomeAmount;
      d.constructionTimeSecond = b.constructionTimeSecond;
      d.increasePopulationAmount = b.increasePopulationAmount;
      LivingTownBuilding::Links links{&zoom.GetTransform(), nullptr, &saver, &unlock, renderer};
      LivingTownBuilding* building;
      if (earningsButton) {
        auto& eb = o.AddComponent<LivingTownEarningBuilding>(links, std::move(d), earningsButton);
        earningsButton->SetBuilding(&eb);
        building = &eb;
      } else {
        building = &o.AddComponent<LivingTownBuilding>(links, std::move(d));
      }
      populationButton.SetBuilding(building);
      buildings.push_back(building);
    }
    // Runs after all buildings exist, so a building may name one that comes later in the record.
    // Matches are added in the town's order, not the order written: in a town a, b, c, the
    // prerequisites "c", "a" become a, c. An id that matches no building adds nothing.
    for (size_t i = 0; i < record->buildings.size(); ++i) {
      LivingTownBuildingData& d = buildings[i]->MutableData();
      for (size_t j = 0; j < record->buildings.size(); ++j) {
        for (const std::string& p : record->buildings[i].prerequisiteAnds)
          if (record->buildings[j].id == p) d.prerequisiteAnds.emplace_back(buildings[j]);
        for (const std::string& p : record->buildings[i].prerequisiteOrs)
          if (record->buildings[j].id == p) d.prerequisiteOrs.emplace_back(buildings[j]);
      }
    }

    BuildingPathDictionary paths;
    // Each path is keyed by the building's pointer, so the worker manager can find the route from
    // the building alone.
    for (size_t i = 0; i < buildings.size(); ++i) paths.emplace(buildings[i], Path(pathPoints[i]));
    LivingTownBaseAgentManager::Links workerLinks;
    workerLinks.town = &town;
    workerLinks.agentTemplates = {WorkerAgentTemplate()};
    auto& workerManager =
        workers.AddComponent<LivingTownWorkerManager>(workerLinks, parts.workerSpawnPoints, std::move(paths));
    // Possible only now, because the manager needed every building's path before it could be
    // constructed.
    for (LivingTownBuilding* b : buildings) b->SetWorkerManager(&workerManager);
    parts.workerManager = &workerManager;

    parts.buildingManager = &buildingsObject.AddComponent<LivingTownBuildingManager>(buildings);
    parts.buildings = buildings;

    engine::SceneObject& area = Child(rt, "WorkerArea", record->workerAreaPosition);
    auto& areaSaver = area.AddComponent<Saver>(kSaverPrefix, "WorkerArea");
    engine::SceneObject& built = Child(area.GetTransform(), "Building");
    built.AddComponent<engine::MeshRenderer>("Town_WorkerArea", "Town_" + lookName);
    engine::SceneObject& areaButtonObject = Child(area.GetTransform(), "UnlockButton", {0, kButtonHeight, 0});
    engine::SceneObject& areaReveal = Child(areaButtonObject.GetTransform(), "RevealUI");
    areaReveal.AddComponent<engine::MeshRenderer>("Town_RevealSign", "Town_Sign");
    engine::Text& areaText = Label(areaReveal.GetTransform(), "UnlockText", {0, 1, 0});
    areaText.SetText("WORKERS");
    // Placed on the label's root, one level above the text, so the component sits on the object
    // that carries the canvas and the scale.
    areaText.GetTransform().Parent()->GetSceneObject().AddComponent<LivingTownWorkerAreaUnlockText>();
    UpgradeWorldButtonOptions areaOptions;
    areaOptions.layout.size = TownLayout::kPriceButtonSize;
    areaOptions.settings.currencyType = CurrencyType::Gold;
    areaOptions.settings.priceTextFormat = std::string(UpgradeWorldUIButton::kGoldFormat);
    auto& areaPrice = CreateUpgradeWorldUIButton(&areaButtonObject.GetTransform(), areaOptions);
    FaceCamera(areaPrice.GetTransform());
    auto& areaButton = areaButtonObject.AddComponent<WorkerAreaUnlockButton>(&areaReveal, &areaPrice);
    // The button and the area are separate components on parent and child; the area receives the
    // button, its own saver and the built model, and the button is not given the area here.
    parts.workerArea = &area.AddComponent<LivingTownWorkerArea>(&areaButton, &areaSaver, &built);

    engine::SceneObject& pedestrians = Child(rt, "PedestrianRoutes");
    for (size_t i = 0; i < record->pedestrianRoutes.size(); ++i)
      parts.pedestrianRoutes.push_back(
          &PointList(pedestrians.GetTransform(), "Route" + std::to_string(i), record->pedestrianRoutes[i].points, nullptr));
    engine::SceneObject& vehicles = Child(rt, "VehicleRoutes");
    for (size_t i = 0; i < record->vehicleRoutes.size(); ++i)
      parts.vehicleRoutes.push_back(
          &PointList(vehicles.GetTransform(), "Route" + std::to_string(i), record->vehicleRoutes[i].points, nullptr));
    // Traffic: routes open once every building they name is in production.
    auto building = [&](const std::string& id) -> const IAgentWorkSite* {
      // Looks the id up in the record and returns the building at the same index, or null when
      // there is none; callers must check.
      for (size_t i = 0; i < record->buildings.size(); ++i)
        if (record->buildings[i].id == id) return buildings[i];
      return nullptr;
    };
    // Rebuilds a path from the route's children in child order. Anything else parented under a
    // route object would become a waypoint, so keep extra objects out of there.
    auto pathOf = [](engine::Transform* route) {
      std::vector<engine::Transform*> points;
      for (size_t i = 0; i < route->ChildCount(); ++i) points.push_back(route->GetChild(i));
      return Path(std::move(points));
    };
    // Sized up front so that task i belongs to route i, the same index as in the record and in the
    // parts.
    std::vector<PedestrianTaskData> pedestrianTasks(record->pedestrianRoutes.size());
    for (size_t i = 0; i < pedestrianTasks.size(); ++i) {
      pedestrianTasks[i]._path = pathOf(parts.pedestrianRoutes[i]);
      // An id without a matching building is left out and does not hold the route closed.
      for (const std::string& id : record->pedestrianRoutes[i].prerequisites)
        if (const IAgentWorkSite* site = building(id)) pedestrianTasks[i]._preRequistuildings.push_back(site);
    }
    std::vector<VehicleTaskData> vehicleTasks(record->vehicleRoutes.size());
    for (size_t i = 0; i < vehicleTasks.size(); ++i) {
      vehicleTasks[i]._path = pathOf(parts.vehicleRoutes[i]);
      for (const std::string& id : record->vehicleRoutes[i].prerequisites)
        if (const IAgentWorkSite* site = building(id)) vehicleTasks[i]._preRequistuildings.push_back(site);
    }
    // The spawn and render settings live inside the TownRoot because the managers and agent
    // templates below receive pointers to them. A local copy would leave those pointers dangling
    // when the builder ends.
    TownRoot::AgentSettings& agents = town.Agents();
    agents.pedestrianSpawn._newPathSelectionDelayRandomness = record->pedestrianSpawn.delay;
    agents.pedestrianSpawn._concurrentAgentCount = record->pedestrianSpawn.concurrentAgentCount;
    agents.vehicleSpawn._newPathSelectionDelayRandomness = record->vehicleSpawn.delay;
    agents.vehicleSpawn._concurrentAgentCount = record->vehicleSpawn.concurrentAgentCount;
    // The names are put together from the look, so each look needs six character meshes and two
    // vehicle meshes, for example "Town_Rome_Character5" and "Town_Rome_Vehicle1".
    agents.renderData._characterMeshes = {"Town_" + lookName + "_Character0", "Town_" + lookName + "_Character1",
                                          "Town_" + lookName + "_Character2", "Town_" + lookName + "_Character3",
                                          "Town_" + lookName + "_Character4", "Town_" + lookName + "_Character5"};
    agents.renderData._vehicleMeshes = {"Town_" + lookName + "_Vehicle0", "Town_" + lookName + "_Vehicle1"};
    engine::SceneObject& traffic = Child(rt, "Traffic");
    auto& tasks = traffic.AddComponent<AgentTaskHolder>(std::move(pedestrianTasks), std::move(vehicleTasks));
    // Two looks have pedestrians of their own; the Crypto town shares the plain kind with the
    // money town and differs through the mesh names.
    const PedestrianLook pedestrianLook = look == CurrencyType::ThirdCurrency    ? PedestrianLook::Rome
                                          : look == CurrencyType::FourthCurrency ? PedestrianLook::Future
                                                                                 : PedestrianLook::Plain;
    LivingTownBaseAgentManager::Links pedestrianLinks;
    pedestrianLinks.town = &town;
    pedestrianLinks.spawnData = &agents.pedestrianSpawn;
    pedestrianLinks.agentTemplates = {PedestrianAgentTemplate(&agents.renderData, pedestrianLook)};
    // Both traffic managers get the same task holder, so it has to be created before either of
    // them.
    Child(traffic.GetTransform(), "Pedestrians").AddComponent<LivingTownPedestrianAgentManager>(pedestrianLinks, &tasks);
    LivingTownBaseAgentManager::Links vehicleLinks;
    vehicleLinks.town = &town;
    vehicleLinks.spawnData = &agents.vehicleSpawn;
    vehicleLinks.agentTemplates = {VehicleAgentTemplate(&agents.renderData, look == CurrencyType::ThirdCurrency)};
    Child(traffic.GetTransform(), "Vehicles").AddComponent<LivingTownVehicleAgentManager>(vehicleLinks, &tasks);

    // The guided town steps in their order: buy the worker area, then build the first building,
    // then claim its population.
    parts.handTutorialTransforms.push_back(&areaButtonObject.GetTransform());
    if (!buildings.empty()) {
      const LivingTownBuilding& first = *buildings.front();
      const auto* unlock = first.UnlockButton();
      // Null is pushed when there is no unlock button, so the claim point keeps index 2. With no
      // buildings at all the list holds just the worker area's button.
      parts.handTutorialTransforms.push_back(unlock ? &unlock->GetTransform() : nullptr);
      parts.handTutorialTransforms.push_back(first.EarningClaimButtonPoint());
    }
    // Must stay last: the local parts are empty after the move, and until this line GetParts shows
    // defaults. Components that were handed the town earlier cannot count on its parts while they
    // are being constructed.
    town.MutableParts() = std::move(parts);
  }};
  return engine::Instantiate(tmpl, parent);
}

}  // namespace presswork
