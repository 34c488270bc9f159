/*
 * Builds the whole warehouse yard as a tree of scene objects and wires the components together
 * through plain link structs. Small helpers make objects, meshes, buttons and sites; the main
 * builder calls them from the bottom up, because each component takes its links in its constructor
 * and so needs its parts to exist already. Pools come first, then the building with its manager,
 * then the sites, and last the worker manager, which is handed the others. Workers themselves are
 * only described here by a template that the worker manager receives.
 */
#include "src/warehouse/WarehouseTemplate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "src/framework/save/Saver.h"
#include "src/town/WorldSiteButtons.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionUnlockButton.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseData.h"
#include "src/warehouse/WarehouseManager.h"
#include "src/warehouse/WarehousePools.h"
#include "src/warehouse/Worker.h"
#include "src/warehouse/WorkerManager.h"

namespace presswork {
namespace {

using L = WarehouseLayout;
constexpr const char* kSaverPrefix = "Construction";

// The position is local to the parent, so a whole branch moves with its root.
engine::SceneObject& Child(engine::Transform& parent, const std::string& name, engine::Vector3 local = {}) {
  engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(local);
  return o;
}

engine::SceneObject& MeshChild(engine::Transform& parent, const std::string& name, engine::Vector3 local,
                               const std::string& mesh, const std::string& material) {
  engine::SceneObject& o = Child(parent, name, local);
  o.AddComponent<engine::MeshRenderer>(mesh, material);
  return o;
}

// The visible parts are made first because the button component takes pointers to them in its
// constructor.
ConstructionUnlockButton& UnlockButton(engine::Transform& site) {
  engine::SceneObject& o = Child(site, "UnlockButton", {0, L::kButtonHeight, 0});
  const UnlockParts parts = AddUnlockParts(o.GetTransform(), RewardedWorldUIType::City);
  return o.AddComponent<ConstructionUnlockButton>(parts.reveal, parts.price, parts.rewarded);
}

// The look is the material name kept as the default, while the building mesh starts with the site
// material. Both names are handed over so that the component holds the pair.
ConstructionMesh& SiteMesh(engine::Transform& site, const std::string& mesh, const std::string& look) {
  engine::SceneObject& o = Child(site, "Mesh");
  ConstructionMesh::Links links;
  links.bottom = &MeshChild(o.GetTransform(), "Building", {}, mesh, "Warehouse_Site");
  links.top = &MeshChild(o.GetTransform(), "Scaffold", {}, "Town_Scaffolding", "Town_Wood");
  links.claimFireworks = &Child(o.GetTransform(), "Fireworks", {0, 4, 0}).AddComponent<engine::ParticleSystem>();
  links.bottomDefaultMaterial = look;
  links.bottomMaterial = "Warehouse_Site";
  return o.AddComponent<ConstructionMesh>(std::move(links));
}

// One builder serves both kinds of site. With units false the claim button, progress text and work
// slots are never made, so those links keep their defaults; the warehouse building is built that
// way.
Construction& Site(engine::Transform& parent, const std::string& name, const std::string& saverId, engine::Vector3 local,
                   const std::string& mesh, const std::string& look, int32_t blockIndex, bool units,
                   ConstructionProductPoolController* labels) {
  engine::SceneObject& o = Child(parent, name, local);
  engine::Transform& t = o.GetTransform();
  Construction::Links links;
  // The prefix and id together name the saved record, so an id must stay with its site. The
  // numbered sites use their index in the record list, so reordering that list would pair saved
  // progress with a different site.
  links.saver = &o.AddComponent<Saver>(kSaverPrefix, saverId);
  links.mesh = &SiteMesh(t, mesh, look);
  links.unlockButton = &UnlockButton(t);
  links.blockIndex = blockIndex;
  links.productCreatePoint = &Child(t, "ProductPoint", {0, 5, 0}).GetTransform();
  links.labelPool = labels;
  if (units) {
    const ClaimButtonParts claim = ClaimButton(t, "TrophyClaimButton", {0, L::kButtonHeight, 0}, false);
    links.claimButton = &claim.root->AddComponent<ConstructionTrophyClaimButton>(claim.text);
    // The claim button and the progress text below start inactive; the site holds the links to
    // them.
    claim.root->SetActive(false);
    engine::SceneObject& text = Child(t, "ProgressText", {0, 6.2f, 0});
    links.progressionText = &text.AddComponent<engine::TextMesh>();
    links.progressionText->color = {1, 1, 1, 1};
    text.SetActive(false);
    // The slots face the site from the camera's side, where the units are piled.
    engine::SceneObject& slots = Child(t, "WorkSlots");
    // With three slots the z offsets are -1.6, 0 and 1.6, centred on the site. The start of -1.6
    // is fixed, so another slot count would need a new start to stay centred.
    for (int i = 0; i < L::kWorkSlotsPerSite; ++i) {
      engine::SceneObject& slot = Child(slots.GetTransform(), "WorkSlot" + std::to_string(i),
                                        {3.2f, 0, -1.6f + 1.6f * static_cast<float>(i)});
      // The yaw turns a slot at positive x back toward the site, and a worker copies this rotation
      // when it arrives.
      slot.GetTransform().SetLocalEulerAngles({0, -90, 0});
      links.workSlots.push_back(&slot.AddComponent<WorkSlot>());
    }
  }
  return o.AddComponent<Construction>(std::move(links));
}

}  // namespace

// The function inside the template captures nothing, so it builds a worker from the root it is
// given and the constants alone.
engine::Template WorkerTemplate() {
  return {"Worker", [](engine::SceneObject& root) {
            engine::Transform& rt = root.GetTransform();
            // Half again a town person's size: a worker reads from the camera's height beside
            // the units it carries.
            engine::SceneObject& body = MeshChild(rt, "Body", {}, "Warehouse_Worker", "Warehouse_Worker");
            // The arm is a child of the body and takes its scale too: its local height of 0.8 ends
            // up at 1.2.
            body.GetTransform().SetLocalScale(engine::Vector3::One() * 1.5f);
            engine::SceneObject& arm = MeshChild(body.GetTransform(), "Arm", {0.26f, 0.8f, 0}, "Warehouse_WorkerArm", "Warehouse_Worker");
            Worker::Links links;
            // Carry places hang from the root, not the body, so neither the body's scale nor its
            // walking bob reaches the load. They are 0.85 apart, from 2.1 for the first to 8.05
            // for the eighth. Their number is also the upper limit on a worker's load.
            for (int i = 0; i < L::kCarryLocations; ++i)
              links.unitCarryLocations.push_back(
                  &Child(rt, "Carry" + std::to_string(i), {0, 2.1f + 0.85f * static_cast<float>(i), 0.15f})
                       .GetTransform());
            links.workParticles = &Child(rt, "WorkParticles", {0, 0.5f, 0.6f}).AddComponent<engine::ParticleSystem>();
            links.speedParticles = &Child(rt, "SpeedParticles", {0, 0.2f, -0.3f}).AddComponent<engine::ParticleSystem>();
            // The animator overwrites the body's local position each frame, which is why the body
            // sits at the root's origin.
            links.animator = &body.AddComponent<WorkerAnimator>(&body.GetTransform(), &arm.GetTransform());
            root.AddComponent<Worker>(std::move(links), DefaultWorkerData());
          }};
}

WarehouseParts BuildWarehouse(engine::Transform& parent) {
  WarehouseParts parts;
  engine::SceneObject& root = Child(parent, "Warehouse");
  // This sets a world position, unlike the local offsets used for the children, so the yard's
  // place does not depend on where the parent stands.
  root.GetTransform().SetPosition(L::kOrigin);
  engine::Transform& rt = root.GetTransform();
  MeshChild(rt, "Ground", {-4, 0, 30}, "WarehouseGround", "WarehouseGround");

  // The pools are made before any site, since the sites take the label pool and the warehouse
  // manager takes the unit pool.
  auto& unitPool = Child(rt, "ConstructionUnitPool").AddComponent<ConstructionUnitPoolController>(ConstructionUnitTemplate(), 256);
  auto& labelPool =
      Child(rt, "ConstructionProductPool").AddComponent<ConstructionProductPoolController>(ConstructionProductTemplate(), 16);

  // The warehouse building: a site of its own that needs no units, saved under the key that
  // also chooses the meta layer.
  Construction& building =
      Site(rt, "WarehouseBuilding", "WareHouse", {}, "Warehouse_Building", "Warehouse_Building", 0, false, &labelPool);
  engine::Transform& bt = building.GetTransform();
  // The band's centre lies midway between the spawn and end points below: (4.5 + 13) / 2 = 8.75.
  // Move all three together.
  MeshChild(bt, "Band", {-1, 0.2f, 8.75f}, "Warehouse_Band", "WarehouseBand");
  WarehouseManager::Links w;
  w.spawnPoint = &Child(bt, "SpawnPoint", {-1, 0.75f, 4.5f}).GetTransform();
  w.endPoint = &Child(bt, "EndPoint", {-1, 0.75f, 13}).GetTransform();
  w.constructionUnitsParent = &Child(bt, "ConstructionUnits", {0.5f, 0.4f, 20}).GetTransform();
  w.construction = &building;
  // A second saver on the same object, with its own key, keeps the stack apart from the building's
  // construction record.
  w.saver = &building.GetSceneObject().AddComponent<Saver>("Warehouse", "Stack");
  w.unitPool = &unitPool;
  building.GetSceneObject().AddComponent<FindWarehouseStackPoint>();
  parts.warehouse = &building.GetSceneObject().AddComponent<WarehouseManager>(w);

  engine::SceneObject& sitesObject = Child(rt, "Constructions");
  std::vector<Construction*> sites;
  const auto records = ConstructionSiteRecords();
  for (size_t i = 0; i < records.size(); ++i) {
    const ConstructionSiteRecord& r = records[i];
    // The mesh name is passed twice because a site's finished material carries the same name as
    // its mesh.
    sites.push_back(&Site(sitesObject.GetTransform(), "Construction" + std::to_string(i), std::to_string(i), r.position,
                          r.mesh, r.mesh, r.blockIndex, true, &labelPool));
  }
  // The manager receives the list only once every site is in it, in record order.
  parts.constructions = &root.AddComponent<ConstructionsManager>(&building, sites);

  WorkerManager::Links workers;
  engine::SceneObject& pickUps = Child(rt, "PickUpSlots");
  engine::SceneObject& places = Child(rt, "WorkerSpawnPlaces");
  // Slots and spawn places are made for the largest crew at once. A worker finds its pick-up slot
  // by its own index, so there must be one for every possible index.
  for (int i = 0; i < L::kMostWorkers; ++i) {
    engine::SceneObject& slot =
        Child(pickUps.GetTransform(), "PickUpSlot" + std::to_string(i), {1.2f * static_cast<float>(i) - 1, 0, 19.4f});
    workers.pickUpSlots.push_back(&slot.AddComponent<PickUpSlot>());
    // Four places to a row, using integer division for the row: place 5 is at x = 6 + 1.2 = 7.2
    // and z = 8 + 1.5 = 9.5.
    workers.workerSpawnPlaces.push_back(
        &Child(places.GetTransform(), "Place" + std::to_string(i), {6 + 1.2f * static_cast<float>(i % 4), 0, 8 + 1.5f * static_cast<float>(i / 4)})
             .GetTransform());
  }
  workers.constructionsManager = parts.constructions;
  workers.warehouse = parts.warehouse;
  workers.workerTemplate = WorkerTemplate();
  workers.data = DefaultWorkerData();
  // Added last, because its links need the finished constructions manager and warehouse manager.
  parts.workers = &root.AddComponent<WorkerManager>(std::move(workers));

  // The guided steps in their order: buy the warehouse building, then the first site.
  parts.handTutorialTransforms.push_back(&building.UnlockButton()->GetTransform());
  // With no site records the list holds the building's button alone, so readers must not count on
  // a second entry.
  if (!sites.empty()) parts.handTutorialTransforms.push_back(&sites.front()->UnlockButton()->GetTransform());
  return parts;
}

}  // namespace presswork
