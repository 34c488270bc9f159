/*
 * Assembles the production floor as a tree of scene objects under one root. BuildFactory wraps a
 * FactoryBuilder run in a template and instantiates it; the builder then works through camera,
 * pools, bands, press machines and slice machine, taking positions from FactoryLayout and tables
 * from FactoryData. Parts learn of each other through Links structs filled with pointers before
 * the component that takes them is added. Lists that belong to the whole floor gather in the
 * builder's members on the way and are moved into components on the root near the end, so the
 * order of steps matters.
 */
#include "src/production/factory/FactoryTemplate.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "src/camera/CameraArea.h"
#include "src/camera/CameraSequenceController.h"
#include "src/camera/LevelCamera.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/production/CurrenyUpgradeDatas.h"
#include "src/production/MachineFlourish.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/PrintMachineRenderer.h"
#include "src/production/PrintStamp.h"
#include "src/production/SliceMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandDecor.h"
#include "src/production/bands/BandManager.h"
#include "src/production/bands/MoneyRoll.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/MachineButtonBuilders.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PressMachineUpgradeButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/production/factory/FactoryGround.h"
#include "src/production/factory/FactoryLayout.h"
#include "src/production/pallets/Palette.h"
#include "src/production/pallets/PalettesManager.h"
#include "src/production/sheets/SheetSpawners.h"
#include "src/framework/save/Saver.h"

namespace presswork {

namespace L = FactoryLayout;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Goes with an id to the Savers and button placements made here. The ids are built from indices,
// such as Press3Print2Upgrade, so they differ from part to part and come out the same on every
// run.
constexpr const char* kSavePrefix = "Factory";
// The order counts: Build reads the turn prices of the first three entries by position.
constexpr std::array<CurrencyType, 4> kProductionCurrencies = {CurrencyType::Money, CurrencyType::Crypto,
                                                               CurrencyType::ThirdCurrency, CurrencyType::FourthCurrency};
constexpr int kBandFloorSegments = 12;
// Cross-section of a gold bar; its length still comes from the sheet size of the currency it
// belongs to.
constexpr float kGoldBarWidth = 1.6f;
constexpr float kGoldBarThickness = 0.25f;

SceneObject& Child(Transform& parent, const std::string& name, Vector3 localPosition = {}) {
  SceneObject& o = SceneObject::Create(name, &parent);
  o.GetTransform().SetLocalPosition(localPosition);
  return o;
}

engine::MeshRenderer& MeshChild(Transform& parent, const std::string& name, const std::string& mesh,
                                const std::string& material, Vector3 localPosition = {}) {
  return Child(parent, name, localPosition).AddComponent<engine::MeshRenderer>(mesh, material);
}

// The gold lane stands half a unit further out: lane 3 is at 3, lane 4 at 4.5. Half a gold bar
// (0.8) and half a default sheet (0.45) need 1.25 between lane centres, so plain spacing of 1
// would make them overlap.
float LaneX(int lane) { return static_cast<float>(lane) + (lane == kGoldLane ? 0.5f : 0.0f); }

std::string Name(const char* base, int index) { return base + std::to_string(index); }

ButtonPlacement At(Transform& parent, Vector3 localPosition, std::string guid) {
  ButtonPlacement at;
  at.parent = &parent;
  at.localPosition = localPosition;
  at.savePrefix = kSavePrefix;
  at.guid = std::move(guid);
  return at;
}

// The names follow the order of MachineCurrencyColumn, not that of the enum. The lookup is
// unchecked, so the column must lie within 0 to 3. They also become part of material names, so a
// change here has to match the materials.
const std::string& CurrencyName(CurrencyType type) {
  static const std::array<std::string, 4> names = {"Money", "Crypto", "ThirdCurrency", "FourthCurrency"};
  return names[static_cast<size_t>(MachineCurrencyColumn(type))];
}

// The looks the renderer maps to its procedural meshes and materials.
const PressMachineRenderData& PressLooks() {
  // Built once, on the first call, and kept for the rest of the run, so the pointer that
  // MachinesManager receives stays valid after the builder is gone.
  static const PressMachineRenderData looks = [] {
    PressMachineRenderData d;
    for (CurrencyType currency : kProductionCurrencies) {
      std::vector<engine::Template>& list = d._pressMachineRendererDictionary[currency];
      for (int k = 0; k < L::kPressMachineCount; ++k) {
        // Integer division gives five neighbouring machines one look: 0 to 4 use material 0, 5 to
        // 9 use 1, and 10 to 14 use 2.
        const std::string material = "PressMachine_" + CurrencyName(currency) + "_" + std::to_string(k / 5);
        // The name is captured by value because the template runs long after this loop's string
        // has gone.
        list.push_back({"PressLook", [material](SceneObject& o) { o.AddComponent<engine::MeshRenderer>("PressMachine", material); }});
      }
    }
    return d;
  }();
  return looks;
}

// Static for the same reason as the press looks: each print machine's renderer links hold a
// pointer to this one dictionary.
const PrintMachineRendererDictionary& PrintLooks() {
  static const PrintMachineRendererDictionary looks = [] {
    PrintMachineRendererDictionary d;
    for (CurrencyType currency : kProductionCurrencies)
      d[currency] = {"PrintMachine_" + CurrencyName(currency) + "_Opaque",
                     "PrintMachine_" + CurrencyName(currency) + "_Transparent"};
    return d;
  }();
  return looks;
}

// Good for a single Build: that call moves the gathered lists out of the members. It holds its
// data and root by reference, so both must outlive the call.
class FactoryBuilder {
 public:
  FactoryBuilder(const FactoryData& data, SceneObject& root) : data_(data), root_(root) {}

  void Build() {
    root_.AddComponent<GamePlayPoolSystem>();
    BuildCamera();
    BuildPools();
    BuildBands();
    BuildPressMachines();
    BuildSliceMachine();
    // Moves out what earlier steps gathered: BuildBands adds one spark system per lane,
    // BuildPressMachines one set of looks per machine. Called before them, it would pass empty
    // lists.
    root_.AddComponent<MachineFlourish>(std::move(flourish_));
    root_.AddComponent<CurrencyPerSecondPanel>().SetPrintMachines(std::move(printMachines_));
    // The unlock records and press renderers are both in machine order, so entry k of each belongs
    // to press machine k. slice_ is still null until BuildSliceMachine has run.
    root_.AddComponent<MachinesManager>(std::move(unlockDatas_), &PressLooks(), std::move(pressRenderers_), slice_);
    // Prices are read for Money, Crypto and ThirdCurrency, in that order; FourthCurrency, the last
    // of the list, gets none.
    float prices[3];
    for (int i = 0; i < 3; ++i) prices[i] = data_.machines->CurrencyTurnPrice(kProductionCurrencies[static_cast<size_t>(i)]);
    CreateCurrencyTurnButtons(At(root_.GetTransform(), L::kCurrencyTurnButton, "CurrencyTurn"), prices);
    BuildFakeBands();
    AddFactoryGround(root_.GetTransform());
  }

 private:
  // Size as width, thickness and length along the lane. With the fallback size, Money gives 0.9 x
  // 0.035 x 2.3 and Gold gives 1.6 x 0.25 x 2.3.
  Vector3 SheetSize(CurrencyType kind) const {
    // A gold kind borrows the size entry of its plain currency; the other kinds stand for
    // themselves. That makes `currency != kind` below the test for a gold kind.
    const CurrencyType currency = kind == CurrencyType::Gold         ? CurrencyType::Money
                                  : kind == CurrencyType::GoldCrypto ? CurrencyType::Crypto
                                  : kind == CurrencyType::ThirdGold  ? CurrencyType::ThirdCurrency
                                  : kind == CurrencyType::FourthGold ? CurrencyType::FourthCurrency
                                                                     : kind;
    // Without a size table, or without an entry for the currency, the default sheet of 1 x 0.035 x
    // 2.3 is used.
    const CurrencySizeData* size = data_.sizes ? data_.sizes->Find(currency) : nullptr;
    const Vector3 s = size ? Vector3{size->_width, size->_thickness, size->_height} : Vector3{1, 0.035f, 2.3f};
    if (currency != kind) return {kGoldBarWidth, kGoldBarThickness, s.z};
    // Sheets are a tenth narrower than their size entry, which leaves a gap between neighbouring
    // lanes.
    return {s.x * 0.9f, s.y, s.z};
  }

  // Makes the pool of one paper type. The template's lambda describes a single sheet and can run
  // whenever the pool needs another, so it must not lean on the builder. goldBarMaterial is used
  // for GoldPaper alone.
  template <class Paper>
  void SheetPool(Transform& pools, const char* name, engine::MeshRenderer* goldBarMaterial = nullptr) {
    // Points into the machine tables, which outlive the floor; the lambda copies this pointer and
    // the size instead of capturing the builder.
    const CurrenyUpgradeDatas* tiers = &data_.machines->SheetTiers(Paper::kKind);
    const Vector3 size = SheetSize(Paper::kKind);
    engine::Template sheet{name, [tiers, size](SceneObject& o) {
                             // Decided at compile time from the paper's kind. Whatever is neither
                             // Money nor one of these three counts as gold and gets the bar mesh.
                             constexpr bool upgraded = Paper::kKind == CurrencyType::Crypto ||
                                                       Paper::kKind == CurrencyType::ThirdCurrency ||
                                                       Paper::kKind == CurrencyType::FourthCurrency;
                             constexpr bool gold = !upgraded && Paper::kKind != CurrencyType::Money;
                             // The print ray's mask holds just this layer, so on another layer the
                             // ray would miss the sheet's collider.
                             o.SetLayer(L::kSheetLayer);
                             auto& mesh = o.AddComponent<engine::MeshRenderer>(gold ? "GoldBar" : "Sheet");
                             mesh.GetTransform().SetLocalScale(Vector3::One());
                             SceneObject& label = SceneObject::Create("Amount", &o.GetTransform());
                             // The collider is centred on the object, so half the thickness is its
                             // top face; the extra 0.01 keeps the text from sinking into it. A
                             // gold bar's label sits at 0.135.
                             label.GetTransform().SetLocalPosition({0, size.y * 0.5f + 0.01f, 0});
                             auto& text = label.AddComponent<engine::TextMesh>();
                             // Printed on the sheet: the sheets stacked on top of it hide it.
                             text.faceCamera = false;
                             // Stays null for Money and the gold kinds, so the paper's links may
                             // carry no plate.
                             engine::MeshRenderer* plate = nullptr;
                             if (upgraded) plate = &MeshChild(o.GetTransform(), "TextPlate", "SheetPlate", "");
                             o.AddComponent<engine::BoxCollider>(Vector3::Zero(), size);
                             // Added last because its links point at the text, mesh and plate made
                             // above.
                             o.AddComponent<Paper>(PrintableCurrency::Links{tiers, &text, &mesh, plate});
                           }};
    SceneObject& holder = Child(pools, std::string(name) + "Pool");
    // The branch is chosen at compile time because GoldPaper's controller takes one more
    // constructor argument, the renderer that holds the bar's material.
    if constexpr (std::is_same_v<Paper, GoldPaper>)
      holder.AddComponent<GoldPaperPoolController>(std::move(sheet), goldBarMaterial, 64);
    else
      holder.AddComponent<PaperPoolController<Paper>>(std::move(sheet), 64);
  }

  // One pool for each of the eight paper types the bands' spawners name: four plain ones and four
  // gold ones. A paper added to a spawner list needs its pool here too.
  void BuildPools() {
    Transform& pools = Child(root_.GetTransform(), "Pools").GetTransform();
    engine::MeshRenderer& goldBar = MeshChild(pools, "GoldBarMaterial", "", "GoldBar");
    SheetPool<MoneyPaper>(pools, "MoneyPaper");
    SheetPool<CryptoPaper>(pools, "CryptoPaper");
    SheetPool<ThirdCurrencyPaper>(pools, "ThirdCurrencyPaper");
    SheetPool<FourthCurrencyPaper>(pools, "FourthCurrencyPaper");
    SheetPool<GoldPaper>(pools, "GoldPaper", &goldBar);
    SheetPool<GoldCryptoPaper>(pools, "GoldCryptoPaper");
    SheetPool<GoldThirdCurrencyPaper>(pools, "GoldThirdCurrencyPaper");
    SheetPool<GoldFourthCurrencyPaper>(pools, "GoldFourthCurrencyPaper");
    engine::Template pallet{"Palette", [](SceneObject& o) {
                              o.AddComponent<engine::MeshRenderer>("Pallet", "Pallet");
                              SceneObject& money = SceneObject::Create("Money", &o.GetTransform());
                              // The parent handed to the pallet for its money sits 0.15 above the
                              // pallet's origin.
                              money.GetTransform().SetLocalPosition({0, 0.15f, 0});
                              o.AddComponent<Palette>(&money.GetTransform());
                            }};
    Child(pools, "PalettePool").AddComponent<PalettePoolController>(std::move(pallet), 48);
  }

  // The fold adds one spawner per paper type, from left to right, all with the same path, sheet
  // parent and pallets.
  template <class... Papers>
  void Spawners(Band::Links& links, Transform& band, const BasePrintableCurrencyPaperSpawner::Links& spawnerLinks) {
    (Add<Papers>(links, band, spawnerLinks), ...);
  }
  template <class Paper>
  void Add(Band::Links& links, Transform& band, const BasePrintableCurrencyPaperSpawner::Links& spawnerLinks) {
    SceneObject& o = Child(band, "Spawner" + std::string(CurrencyTypeName(Paper::kKind)));
    // Filed under the paper's kind, so two papers of the same kind in one list would leave just
    // the later spawner in the links.
    links.spawners[Paper::kKind] = &o.AddComponent<PrintableCurrencyPaperSpawner<Paper>>(spawnerLinks);
  }

  void BuildBands() {
    SceneObject& manager = Child(root_.GetTransform(), "Bands", {L::kBandManagerX, 0, 0});
    // All lane objects are made before any is filled in, because a lane's unlock button needs the
    // object of the lane after it.
    std::array<SceneObject*, kMachineLaneCount> objects{};
    for (int i = 0; i < kMachineLaneCount; ++i) {
      objects[static_cast<size_t>(i)] = &Child(manager.GetTransform(), Name("Band", i), {LaneX(i), 0, 0});
      // Only the first band works on a fresh floor; the unlock buttons show the others.
      if (i > 0) objects[static_cast<size_t>(i)]->SetActive(false);
    }
    std::vector<Band*> bands;
    for (int i = 0; i < kMachineLaneCount; ++i) bands.push_back(&BuildBand(*objects[static_cast<size_t>(i)], i, objects));
    manager.AddComponent<BandManager>(std::move(bands), &data_.machines->bandsManagerUpgradeData);
  }

  // Fills one lane and gathers its parts in `links`; the Band itself is added last, since it takes
  // those links over.
  Band& BuildBand(SceneObject& object, int lane, const std::array<SceneObject*, kMachineLaneCount>& bands) {
    Transform& band = object.GetTransform();
    const bool gold = lane == kGoldLane;
    Band::Links links;

    MoneyRoll::Links roll;
    // The roll stands on the belt's start, its top above the sheets it unrolls.
    SceneObject& rollObject = Child(band, "MoneyRoll", {0, 0.02f, -0.6f});
    // One is added per lane in lane order, so the index in this list is the lane.
    flourish_.bandSparks.push_back(&Child(band, "UnlockSparks", {0, 0.6f, 1.5f}).AddComponent<engine::ParticleSystem>());
    roll.meshRenderer = &rollObject.AddComponent<engine::MeshRenderer>("MoneyRoll");
    roll.bitCoinAdditionalMeshRenderer = &MeshChild(rollObject.GetTransform(), "BitcoinPart", "RollPart", "");
    roll.thirdAdditionalMeshRenderer = &MeshChild(rollObject.GetTransform(), "ThirdPart", "RollPart", "");
    roll.fourthAdditionalMeshRenderer = &MeshChild(rollObject.GetTransform(), "FourthPart", "RollPart", "");
    for (engine::MeshRenderer* part : {roll.bitCoinAdditionalMeshRenderer, roll.thirdAdditionalMeshRenderer,
                                       roll.fourthAdditionalMeshRenderer})
      part->GetSceneObject().SetActive(false);
    // The gold lane's roll knows just the Gold tiers; the others carry the tiers of all four
    // production currencies.
    if (gold) {
      roll.tiers[CurrencyType::Gold] = &data_.machines->SheetTiers(CurrencyType::Gold);
    } else {
      for (CurrencyType currency : kProductionCurrencies) roll.tiers[currency] = &data_.machines->SheetTiers(currency);
    }

    std::vector<Transform*> floorItems;
    SceneObject& floor = Child(band, "Floor");
    for (int s = 0; s < kBandFloorSegments; ++s) {
      // Centre of segment s. With a band of 119.6 and 12 segments, each covers about 9.97: the
      // first is centred near 4.98 and the last near 114.62, so together they run from 0 to the
      // band's end.
      const float z = (static_cast<float>(s) + 0.5f) * L::kBandLength / kBandFloorSegments;
      floorItems.push_back(&MeshChild(floor.GetTransform(), Name("Segment", s), "BandSegment", "Band", {0, -0.05f, z}).GetTransform());
    }
    links.bandFloor = &floor.AddComponent<BandFloor>(std::move(floorItems));
    links.sideWall = &MeshChild(band, "SideWall", "SideWall", "Wall", {0.65f, 0, L::kBandLength * 0.5f}).GetTransform();

    SceneObject& boost = Child(band, "SpeedBoost", {0, 0.01f, L::kBandLength * 0.5f});
    boost.AddComponent<BandSpeedBoost>(&boost.AddComponent<engine::MeshRenderer>("BoostStrip", "Boost"));
    boost.SetActive(false);
    links.linePartBoost = &boost;

    BasePrintableCurrencyPaperSpawner::Links spawner;
    spawner.spawnedObjectsParent = &Child(band, "Sheets").GetTransform();
    // The way off the belt, in order: z 120.8 at belt height, 122.4 at y -0.3, then 124.1 at y
    // -0.5, which is 0.3 above the pallets' origin.
    spawner.path = {&Child(band, "FallOff0", {0, 0, L::kBandLength + 1.2f}).GetTransform(),
                    &Child(band, "FallOff1", {0, -0.3f, L::kBandLength + 2.8f}).GetTransform(),
                    &Child(band, "FallOff2", {0, L::kPalettesY + 0.3f, L::kPalettesZ}).GetTransform()};
    SceneObject& pallets = Child(band, "Pallets", {0, L::kPalettesY, L::kPalettesZ});
    links.palettesManager = &pallets.AddComponent<PalettesManager>(&pallets.GetTransform());
    // The spawners and the band share this one manager, so fallen sheets and the band's pallets
    // are the same set.
    spawner.palettesManager = links.palettesManager;
    if (gold)
      Spawners<GoldPaper, GoldCryptoPaper, GoldThirdCurrencyPaper, GoldFourthCurrencyPaper>(links, band, spawner);
    else
      Spawners<MoneyPaper, CryptoPaper, ThirdCurrencyPaper, FourthCurrencyPaper>(links, band, spawner);

    // The last lane has no lane after it, so it gets no button; the test also keeps `bands[lane +
    // 1]` within the array.
    if (lane + 1 < kMachineLaneCount) {
      // The button that opens the next lane floats over it, at the start of the floor.
      const float offset = LaneX(lane + 1) - LaneX(lane);
      SceneObject& locked = MeshChild(band, "NextLaneLocked", "LockedLane", "Locked", {offset, 0, L::kBandLength * 0.5f}).GetSceneObject();
      // The number passed is the next lane counted from one: lane 0's button passes 2 and opens
      // the object at index 1. The id carries the lane the button belongs to, not the one it
      // opens.
      links.bandUnlockButton = &CreateBandUnlockButton(At(band, {offset, 1.5f, 8}, Name("Band", lane)), lane + 2,
                                                       bands[static_cast<size_t>(lane + 1)], &locked);
    }
    links.moneyRoll = &rollObject.AddComponent<MoneyRoll>(roll);
    Band& b = object.AddComponent<Band>(gold ? CurrencyType::Gold : CurrencyType::Money, std::move(links));
    return b;
  }

  // Machines are built in rising order, which keeps the unlock records, renderers and flourish
  // looks aligned by index.
  void BuildPressMachines() {
    SceneObject& machines = Child(root_.GetTransform(), "PressMachines", {L::kPressMachineX, 0, 0});
    for (int k = 0; k < L::kPressMachineCount; ++k) BuildPressMachine(machines.GetTransform(), k);
  }

  void BuildPressMachine(Transform& parent, int k) {
    const std::string id = Name("Press", k);
    MachineUnlockData record;
    // Hangs on the row rather than on the machine, which starts switched off, so the position adds
    // the machine's own z. For machine 2 that is 28.7 - 1.5 = 27.2.
    record.pressMachineUnlockButton =
        &CreatePressMachineUnlockButton(At(parent, L::kPressUnlockButton + Vector3{0, 0, L::PressMachineZ(k)}, id + "Unlock"));
    // Hidden until its unlock button finds it bought (now, from the save, or later).
    SceneObject& object = Child(parent, Name("PressMachine", k), {0, 0, L::PressMachineZ(k)});
    object.SetActive(false);
    Transform& t = object.GetTransform();
    object.AddComponent<Saver>(kSavePrefix, id);

    PressMachine::Links links;
    links.handleUpPos = {2.2f, L::kPressHeadUp, 0};
    links.handleDownPos = {2.2f, L::kPressHeadDown, 0};
    links.handle = &MeshChild(t, "Head", "PressHead", "PressHead", links.handleUpPos).GetTransform();
    links.upgradeButton = &CreatePressMachineUpgradeButton(At(t, L::kPressUpgradeButton, id + "Upgrade"));
    SceneObject& look = Child(t, "Look");
    pressRenderers_.push_back(&look.AddComponent<PressMachineRenderer>(&look.GetTransform()));
    MachineFlourish::PressLooks flourish;
    flourish.look = &look.GetTransform();
    flourish.sparks = &Child(t, "Sparks", {2.2f, 4.2f, 1.45f}).AddComponent<engine::ParticleSystem>();

    // Unlock button of the lane before, which chains the offers. Lane 0 has no unlock button, so
    // lane 1 is given null.
    PrintMachineUnlockButton* previous = nullptr;
    for (int lane = 0; lane < kMachineLaneCount; ++lane) {
      // Cancels the shift in kPressMachineX: lane 0 comes to 0.879 + 0.539 = 1.418, exactly the x
      // of its band, and the other lanes follow by LaneX.
      const float x = 0.539f + LaneX(lane);
      // Neighbouring lanes' buttons stand apart along the lanes (see the lane buttons' size).
      const float buttonZ = lane % 2 == 0 ? L::kPrintButtonZ : L::kPrintButtonZ - L::kPrintButtonStagger;
      const std::string printId = id + "Print" + std::to_string(lane);
      PrintMachine::Links print;
      if (lane > 0) {
        // Offered once the lane's band works and the lane before is open.
        print.unlockButton = &CreatePrintMachineUnlockButton(At(t, {x, 0.6f, buttonZ}, printId + "Unlock"), previous);
        print.unlockButton->GetSceneObject().SetActive(false);
        previous = print.unlockButton;
      }
      print.upgradeButton = &CreatePrintMachineUpgradeButton(At(t, {x, 0.6f, buttonZ}, printId + "Upgrade"));
      // Shown by its machine once the machine is open.
      if (lane > 0) print.upgradeButton->GetSceneObject().SetActive(false);
      SceneObject& machine = Child(t, Name("PrintMachine", lane), {x, L::kPrintHeadHeight, 0});
      Transform& m = machine.GetTransform();
      machine.AddComponent<Saver>(kSavePrefix, printId);
      print.text = &Child(m, "Label", L::kPrintLabel).AddComponent<engine::TextMesh>();
      print.particle = &Child(m, "PrintParticle", {0, -0.6f, 0}).AddComponent<engine::ParticleSystem>();
      print.upgradeParticle = &Child(m, "UpgradeParticle").AddComponent<engine::ParticleSystem>();
      print.incomeOfferParticle = &Child(m, "IncomeOffer");
      print.incomeOfferParticle->SetActive(false);
      PrintMachineRenderer::Links render;
      render.materials = &PrintLooks();
      render.meshRenderer = &MeshChild(m, "Body", "PrintMachine", "");
      render.bitcoinAdditionalMeshRenderer = &MeshChild(m, "BitcoinPart", "PrintMachinePart", "");
      render.bitcoinAdditionalMeshRenderer->GetSceneObject().SetActive(false);
      // The stamp rests just under the head and strikes down to the top of the sheets.
      constexpr float kStampRestY = -0.61f, kStampStrikeY = 0.045f - L::kPrintHeadHeight;
      // Heights are local to the print head at 1.2: the stamp rests at 0.59 above the belt's level
      // and strikes down to 0.045.
      render.stampMeshRenderer = &MeshChild(m, "Stamp", "PrintStamp", "", {0, kStampRestY, 0});
      print.stamp = &render.stampMeshRenderer->GetSceneObject().AddComponent<PrintStamp>(kStampRestY, kStampStrikeY);
      render.moneyMesh = "PrintMachine";
      render.bitcoinMesh = "PrintMachineWide";
      print.renderer = &machine.AddComponent<PrintMachineRenderer>(std::move(render));
      links.printMachines.push_back(
          &machine.AddComponent<PrintMachine>(lane == kGoldLane ? CurrencyType::Gold : CurrencyType::Money, lane, print));
      links.printMachines.back()->SetUpgradeAnimationEase(pulse_);
      flourish.printMachines.push_back(&m);
      flourish.printSparks.push_back(print.upgradeParticle);
      // Runs through the machines lane by lane over the whole floor, so with five lanes, lane 2 of
      // press machine 3 is entry 17.
      printMachines_.push_back(links.printMachines.back());
      // Lanes past the first are offered by their unlock buttons once their band works.
      if (lane > 0) machine.SetActive(false);
    }
    // Added after the loop because its links must already hold every lane's print machine, in lane
    // order.
    record.pressMachine = &object.AddComponent<PressMachine>(std::move(links));
    flourish_.pressMachines.push_back(std::move(flourish));
    // The record keeps addresses of these tables, not copies, so the machine data has to outlive
    // the floor. Each currency has its own table for machine k.
    const MachineData& tables = *data_.machines;
    record.pressMachineUpgradeData = &tables.PressMachine(CurrencyType::Money, k);
    record._pressMachineUpgradeDataCrypto = &tables.PressMachine(CurrencyType::Crypto, k);
    record._pressMachineUpgradeDataThirdCurrency = &tables.PressMachine(CurrencyType::ThirdCurrency, k);
    record._pressMachineUpgradeDataFourthCurrency = &tables.PressMachine(CurrencyType::FourthCurrency, k);
    unlockDatas_.push_back(record);
  }

  // Stands 0.3 past the band's end, ahead of the first fall-off point at 1.2 past it, so sheets
  // meet the knives before they drop.
  void BuildSliceMachine() {
    SceneObject& object = Child(root_.GetTransform(), "SliceMachine", {L::kSliceMachineX, 0, L::kBandLength + 0.3f});
    Transform& t = object.GetTransform();
    SliceMachine::Links links;
    links.handleUpPos = {2.5f, 1.4f, 0};
    links.handleDownPos = {2.5f, 0.6f, 0};
    links.handle = &MeshChild(t, "Head", "SliceHead", "Slice", links.handleUpPos).GetTransform();
    // Adding 0.53 undoes the shift in kSliceMachineX and puts each knife over its lane. The knives
    // start switched off and are listed in lane order.
    for (int lane = 0; lane < kMachineLaneCount; ++lane) {
      SceneObject& knife = Child(t, Name("Knife", lane), {0.53f + LaneX(lane), 0.5f, 0});
      knife.AddComponent<engine::MeshRenderer>("Knife", "Knife");
      links.sliceKnives.push_back(&knife.AddComponent<Slicer>(&knife.AddComponent<engine::ParticleSystem>()));
      knife.SetActive(false);
    }
    slice_ = &object.AddComponent<SliceMachine>(std::move(links));
  }

  // The camera target with its area, snap point and height path, the rig that brings the main
  // camera after it, and the looks the game plays on its own.
  void BuildCamera() {
    // Leaving here drops just the camera rig; Build goes on with the pools, bands and machines.
    if (!data_.camera) {
      engine::Log::Warning("The factory has no camera data; the main camera stays where it is.");
      return;
    }
    Transform& rig = Child(root_.GetTransform(), "CameraRig").GetTransform();
    const float midX = (L::kCameraAreaMinX + L::kCameraAreaMaxX) * 0.5f;
    const float midZ = (L::kCameraAreaMinZ + L::kCameraAreaMaxZ) * 0.5f;
    Transform& area = Child(rig, "CameraArea", {midX, 0, midZ}).GetTransform();
    int corner = 0;
    // The area object sits at the middle of the rectangle, x 24.5 and z 64, so the corners are
    // given relative to it: 37.5 either way in x and 61 in z.
    for (float x : {L::kCameraAreaMinX, L::kCameraAreaMaxX})
      for (float z : {L::kCameraAreaMinZ, L::kCameraAreaMaxZ})
        Child(area, Name("Corner", corner++), {x - midX, 0, z - midZ}).AddComponent<CameraAreaCorner>();
    LevelCameraTarget::Links links;
    links.cameraData = data_.camera;
    links.camAreaParent = &area;
    links.snapPoints = {&Child(rig, "FactoryView", L::kFactoryView).GetTransform()};
    // How far the camera stands back in x from the point it shows: 15.58 - 3 = 12.58.
    links.framingOffsetX = L::kFactoryView.x - L::kFactoryViewFloorX;
    links.framingHeight = L::kFactoryView.y;
    // Cotangent of the pitch, after turning degrees into radians. At 60 degrees it is about 0.577:
    // a camera raised by 1 must back away by 0.577 to keep the same floor point at the centre of
    // its view.
    links.framingRunPerHeight = 1 / std::tan(L::kCameraEulerAngles.x * 3.14159265f / 180);
    // Made before the level camera, which is given its address.
    LevelCameraTarget& target = Child(rig, "CameraTarget", L::kFactoryView).AddComponent<LevelCameraTarget>(std::move(links));
    SceneObject& camera = Child(rig, "LevelCamera");
    camera.AddComponent<LevelCamera>(LevelCamera::Links{data_.camera, &target, L::kCameraEulerAngles});
    camera.AddComponent<CameraSequenceController>();
  }

  // Both strips start hidden and go to the controller in this order; each name also serves as the
  // strip's material.
  void BuildFakeBands() {
    SceneObject& fake = Child(root_.GetTransform(), "FakeBands", {-3, 0, L::kBandLength * 0.5f});
    std::vector<SceneObject*> objects;
    for (const char* name : {"WarehouseBand", "TownBand"}) {
      SceneObject& o = MeshChild(fake.GetTransform(), name, "FakeBand", name).GetSceneObject();
      o.SetActive(false);
      objects.push_back(&o);
    }
    fake.AddComponent<FakeBandController>(std::move(objects));
  }

  const FactoryData& data_;
  SceneObject& root_;
  // Filled while the machines are built and moved out by Build, so nothing may add to these lists
  // afterwards.
  std::vector<MachineUnlockData> unlockDatas_;
  std::vector<PressMachineRenderer*> pressRenderers_;
  std::vector<PrintMachine*> printMachines_;
  MachineFlourish::Links flourish_;
  // The level label's pulse, shared by every print machine.
  std::shared_ptr<const engine::AnimationCurve> pulse_ = UpgradeWorldUIButton::PulseCurve();
  SliceMachine* slice_ = nullptr;
};

}  // namespace

// The builder is a temporary that ends with the template's run. The data is captured by reference,
// which works because the template is local and never leaves this call.
SceneObject& BuildFactory(const FactoryData& data, Transform* parent) {
  engine::Template factory{"Factory", [&data](SceneObject& root) { FactoryBuilder(data, root).Build(); }};
  return engine::Instantiate(factory, parent);
}

}  // namespace presswork
