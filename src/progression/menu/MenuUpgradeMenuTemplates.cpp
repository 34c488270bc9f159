/*
 * Builds the object trees of the upgrade menu in code: the pop-up with its tab headers and entry
 * lists, and the HUD button that opens it. BuildMenuUpgradePopUp works from the inside out,
 * creating a child object, filling a struct of part pointers, then adding the component that takes
 * that struct, so the parts have to exist before their component. AddEntry does the same for a
 * single row and is shared by the list builders. Title, icon and formats come from
 * MenuUpgradeLookOf, while price and level are not set here.
 */
#include "src/progression/menu/MenuUpgradeMenuTemplates.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/app/windows/PopUpParts.h"
#include "src/framework/save/Saver.h"
#include "src/progression/menu/MenuUpgradeBuyButton.h"
#include "src/progression/menu/MenuUpgradeButtons.h"
#include "src/progression/menu/MenuUpgradePanel.h"
#include "src/progression/menu/MenuUpgradePopUp.h"
#include "src/progression/menu/MenuUpgradeProgressBar.h"
#include "src/progression/menu/TabUpgradeButtons.h"
#include "src/progression/menu/TabUpgradePanel.h"
#include "src/progression/menu/UpgradeLayoutTabControl.h"

namespace presswork {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

constexpr Color kMaximumColor{0.85f, 0.65f, 0.15f, 1};
constexpr Color kBadgeColor{0.9f, 0.2f, 0.2f, 1};
// A header is built in the unselected colour; the tab control receives both colours and recolours
// the headers from then on.
constexpr Color kSelectColor{1, 1, 1, 1};
constexpr Color kUnselectColor{0.55f, 0.55f, 0.6f, 1};

// Hands back the new image so callers can adjust it in the same statement, mostly to turn off its
// raycast target where a picture must not take the pointer.
engine::Image& Panel(SceneObject& o, Color color, std::string_view sprite = {}) {
  auto& image = o.AddComponent<engine::Image>(sprite);
  image.SetColor(color);
  return image;
}

// A red dot with a number, shown while something can be bought.
std::pair<engine::Image*, engine::Text*> Badge(SceneObject& parent, Vector2 anchor) {
  SceneObject& badge = Child(parent, "Badge", anchor, {80, 80});
  engine::Image& image = Panel(badge, kBadgeColor, "Badge");
  // The badge overlaps the corner of a button, so it must let taps through to what lies below.
  image.SetRaycastTarget(false);
  engine::Text& count = Label(badge, "Count", "0", {0.5f, 0.5f}, {80, 80}, 44);
  // Hidden until a count has been worked out. The number is a child of the badge object, so
  // switching that one object hides or shows dot and number together.
  badge.SetActive(false);
  return {&image, &count};
}

// Entry and type must name the same upgrade, and the compiler does not check it. The class fixes
// its own upgrade type, while the argument picks just the object name and the look, so a mismatch
// would put one upgrade's title over another's table and price. The row counts from 0 and rows
// must not be 0, as it is a divisor.
template <class Entry>
void AddEntry(SceneObject& list, MenuUpgradeType type, int row, int rows) {
  // Centres the entry in its share of the list, from the top down. With 5 rows, row 0 gets 1 -
  // 0.5/5 = 0.9 and row 4 gets 1 - 4.5/5 = 0.1. In a list 1300 high that is a step of 260, which
  // leaves 30 between entries 230 high.
  const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(rows);
  // The type's name becomes the object's name and so a part of the path by which tests find the
  // entry; renaming a type moves that path.
  SceneObject& entryObject = Child(list, std::string(MenuUpgradeTypeName(type)), {0.5f, y}, {940, 230});
  Panel(entryObject, ui::kRowColor).SetRaycastTarget(false);

  SceneObject& barObject = Child(entryObject, "ProgressBar", {0.35f, 0.5f}, {600, 210});
  MenuUpgradeProgressBar::Parts bar;
  bar.menuImage = &Panel(Child(barObject, "Icon", {0.1f, 0.5f}, {120, 120}), {1, 1, 1, 1});
  bar.menuImage->SetRaycastTarget(false);
  bar.titleText = &Label(barObject, "Title", "", {0.6f, 0.82f}, {460, 60}, 44);
  SceneObject& track = Child(barObject, "Bar", {0.6f, 0.5f}, {440, 40});
  Panel(track, {0.08f, 0.08f, 0.1f, 1}).SetRaycastTarget(false);
  SceneObject& fillObject = Child(track, "Fill", {0.5f, 0.5f}, {440, 40});
  bar.progressBarFillImage = &Panel(fillObject, ui::kGreenColor);
  // A filled image is cut to a fraction of its width instead of being resized, so level 3 of 10
  // covers 0.3 of 440, or 132 units, of the track behind it.
  bar.progressBarFillImage->SetType(engine::ImageType::Filled);
  bar.progressBarFillImage->SetFillMethod(engine::FillMethod::Horizontal);
  bar.progressBarFillImage->SetFillAmount(0);
  bar.progressBarFillImage->SetRaycastTarget(false);
  bar.earnValueText = &Label(barObject, "EarnValue", "", {0.45f, 0.18f}, {260, 56}, 40);
  bar.targetValueText = &Label(barObject, "TargetValue", "", {0.8f, 0.18f}, {220, 56}, 40);
  barObject.AddComponent<MenuUpgradeProgressBar>(bar);

  SceneObject& buyObject = Child(entryObject, "BuyButton", {0.83f, 0.5f}, {280, 180});
  MenuUpgradeBuyButton::Parts buy;
  SceneObject& active = Child(buyObject, "ActiveBuyButton", {0.5f, 0.5f}, {280, 140});
  Panel(active, ui::kGreenColor);
  buy.activeBuyButton = &active.AddComponent<engine::Button>();
  buy.activeBuyButtonValueText = &Label(active, "Value", "", {0.6f, 0.5f}, {180, 100}, 52);
  // This face gets no Button component, unlike the active one, so a greyed out price has nothing
  // to click.
  SceneObject& deactive = Child(buyObject, "DeactiveBuyButton", {0.5f, 0.5f}, {280, 140});
  Panel(deactive, ui::kGreyColor);
  buy.deactiveBuyButton = &deactive;
  buy.deactiveBuyButtonValueText = &Label(deactive, "Value", "", {0.6f, 0.5f}, {180, 100}, 52);
  SceneObject& maximum = Child(buyObject, "MaximumBuyButton", {0.5f, 0.5f}, {280, 140});
  Panel(maximum, kMaximumColor);
  Label(maximum, "Text", "MAX", {0.5f, 0.5f}, {260, 100}, 56);
  buy.maximumBuyButton = &maximum;
  // Takes the same place and size as the three faces, so it starts inactive and stays out of their
  // way until an offer enables it.
  SceneObject& rewarded = Child(buyObject, "RewardedBuyButton", {0.5f, 0.5f}, {280, 140}, {0, 0});
  Panel(rewarded, ui::kBlueColor, "RewardedAd");
  buy.rewardedBuyButton = &rewarded.AddComponent<engine::Button>();
  Label(rewarded, "Text", "FREE", {0.5f, 0.5f}, {260, 100}, 56);
  rewarded.SetActive(false);
  // One icon serves both price faces, so it is their sibling and lies over them; as a raycast
  // target it would swallow taps on that part of the active face. It spans 10 to 74 of the 280
  // width and the price text 78 to 258, so the two do not collide.
  buy.buyIcon = &Panel(Child(buyObject, "BuyIcon", {0.15f, 0.5f}, {64, 64}), {1, 1, 1, 1});
  buy.buyIcon->SetRaycastTarget(false);
  buyObject.AddComponent<MenuUpgradeBuyButton>(buy);

  // The entry component comes last because CreateButton runs at once, and by then the progress bar
  // and the buy button are in place below it.
  entryObject.AddComponent<Entry>(MenuUpgradeLookOf(type)).CreateButton();
}

// Called once per production currency, so an entry added here appears in four lists. The row total
// has to grow in each call as well, and a sixth row would need smaller entries: 1300 / 6 is about
// 217, less than their height of 230.
SceneObject& MoneyList(SceneObject& contents, std::string name, CurrencyType currency) {
  // The money, warehouse and town lists share this position and size, so two active at once would
  // lie on top of each other.
  SceneObject& list = Child(contents, std::move(name), {0.5f, 0.44f}, {960, 1300});
  list.AddComponent<TabUpgradePanel>(currency);
  AddEntry<MenuUpgrade_OfflineEarningButton>(list, MenuUpgradeType::OfflineEarning, 0, 5);
  AddEntry<MenuUpgrade_QualityPaperButton>(list, MenuUpgradeType::QualityPaper, 1, 5);
  AddEntry<MenuUpgrade_SustainableMachinesButton>(list, MenuUpgradeType::SustainableMachines, 2, 5);
  AddEntry<MenuUpgrade_ArmTweakButton>(list, MenuUpgradeType::ArmTweak, 3, 5);
  AddEntry<MenuUpgrade_BetterMachineOilButton>(list, MenuUpgradeType::BetterMachineOil, 4, 5);
  list.SetActive(false);  // the tab control shows one list at start
  return list;
}

SceneObject& WarehouseList(SceneObject& contents) {
  SceneObject& list = Child(contents, "GoldUpgrade", {0.5f, 0.44f}, {960, 1300});
  list.AddComponent<TabUpgradePanel>(CurrencyType::Gold);
  AddEntry<MenuUpgrade_SmartBoxes>(list, MenuUpgradeType::SmartBoxes, 0, 5);
  AddEntry<MenuUpgrade_ExtraWorker>(list, MenuUpgradeType::ExtraWorker, 1, 5);
  AddEntry<MenuUpgrade_JackedWorkers>(list, MenuUpgradeType::JackedWorkers, 2, 5);
  AddEntry<MenuUpgrade_BuildTutorial>(list, MenuUpgradeType::BuildTutorial, 3, 5);
  AddEntry<MenuUpgrade_NewShoes>(list, MenuUpgradeType::NewShoes, 4, 5);
  list.SetActive(false);
  return list;
}

// Four entries are laid out on five rows on purpose of spacing: they keep the 260 step of the
// other lists at heights 0.9, 0.7, 0.5 and 0.3, and the lowest slot stays empty.
SceneObject& LivingTownList(SceneObject& contents) {
  SceneObject& list = Child(contents, "LivingTownMetaGoldUpgrade", {0.5f, 0.44f}, {960, 1300});
  list.AddComponent<TabUpgradePanel>(CurrencyType::Gold);
  AddEntry<MenuUpgrade_LivingTownWorkerSpeed>(list, MenuUpgradeType::LivingTownWorkerSpeed, 0, 5);
  AddEntry<MenuUpgrade_LivingTownWorkerCount>(list, MenuUpgradeType::LivingTownWorkerCount, 1, 5);
  AddEntry<MenuUpgrade_LivingTownIncomeMultiplier>(list, MenuUpgradeType::LivingTownIncomeMultiplier, 2, 5);
  AddEntry<MenuUpgrade_LivingTownCheaperMaterials>(list, MenuUpgradeType::LivingTownCheaperMaterials, 3, 5);
  list.SetActive(false);
  return list;
}

// Returns the button and passes the header text and the badge out through the reference
// parameters, because the tab components that need them are added by the caller.
engine::Button& TabHeader(SceneObject& tabs, std::string name, float x, engine::Text*& headerText,
                          std::string_view header, std::pair<engine::Image*, engine::Text*>& badge) {
  SceneObject& o = Child(tabs, std::move(name), {x, 0.5f}, {460, 140});
  engine::Image& image = Panel(o, kUnselectColor);
  auto& button = o.AddComponent<engine::Button>();
  button.SetTargetGraphic(&image);
  // The tab's colour is its state; the button's own tint would hide it.
  button.SetTransition(engine::Transition::None);
  headerText = &Label(o, "Header", header, {0.5f, 0.5f}, {400, 120}, 64);
  badge = Badge(o, {0.95f, 0.9f});
  return button;
}

void BuildMenuUpgradePopUp(SceneObject& root) {
  SceneObject& contents = ui::PopUpFrame(root, {1000, 1600});
  Label(contents, "Title", "UPGRADES", {0.5f, 0.97f}, {900, 90}, 72);

  SceneObject& tabs = Child(contents, "Tabs", {0.5f, 0.89f}, {960, 160});
  engine::Text* moneyHeader = nullptr;
  engine::Text* goldHeader = nullptr;
  std::pair<engine::Image*, engine::Text*> moneyBadge, goldBadge;
  // In tabs 960 wide the headers of 460 reach from about 20 to 480 and from 480 to 940, so they
  // meet in the middle without overlapping.
  engine::Button& moneyButton = TabHeader(tabs, "MoneyTabButton", 0.26f, moneyHeader, "MONEY", moneyBadge);
  engine::Button& goldButton = TabHeader(tabs, "GoldTabButton", 0.74f, goldHeader, "GOLD", goldBadge);
  // Badge returns image first and text second, but the tab components take the text first, hence
  // the swapped order. These lines must follow the TabHeader calls, which fill the pairs.
  moneyButton.GetSceneObject().AddComponent<MoneyTabUpgradeButton>(moneyBadge.second, moneyBadge.first, moneyHeader);
  goldButton.GetSceneObject().AddComponent<GoldTabUpgradeButton>(goldBadge.second, goldBadge.first);

  UpgradeLayoutTabControl::Parts parts;
  parts.moneyUpgrade = &MoneyList(contents, "MoneyUpgrade", CurrencyType::Money);
  parts.cryptoUpgrade = &MoneyList(contents, "CryptoUpgrade", CurrencyType::Crypto);
  parts.thirdCurrencyUpgrade = &MoneyList(contents, "ThirdCurrencyUpgrade", CurrencyType::ThirdCurrency);
  parts.fourthCurrencyUpgrade = &MoneyList(contents, "FourthCurrencyUpgrade", CurrencyType::FourthCurrency);
  parts.goldUpgrade = &WarehouseList(contents);
  parts.livingTownMetaGoldUpgrade = &LivingTownList(contents);
  parts.selectColor = kSelectColor;
  parts.unselectColor = kUnselectColor;
  parts.moneyButton = &moneyButton;
  parts.goldButton = &goldButton;
  // Added ahead of the tab control, so the saver is already on the root when the control arrives.
  root.AddComponent<Saver>("MenuUpgrade", "UpgradeLayoutTabControl");
  root.AddComponent<UpgradeLayoutTabControl>(parts);
  root.AddComponent<MenuUpgradePopUp>();
}

// The picture on each entry, from the interface's icon set.
const char* MenuUpgradeIcon(MenuUpgradeType type) {
  // The result is never null, since a type without a picture falls back to the panel icon;
  // MenuUpgradeLookOf relies on that when it makes a string from it.
  switch (type) {
    case MenuUpgradeType::OfflineEarning: return "Icons/Clock";
    case MenuUpgradeType::QualityPaper: return "Icons/Paper";
    case MenuUpgradeType::SustainableMachines: return "Icons/Gear";
    case MenuUpgradeType::ArmTweak: return "Icons/Wrench";
    case MenuUpgradeType::BetterMachineOil: return "Icons/Drop";
    case MenuUpgradeType::SmartBoxes:
    case MenuUpgradeType::StorageArea: return "Icons/Box";
    case MenuUpgradeType::ExtraWorker: return "Icons/PersonPlus";
    case MenuUpgradeType::JackedWorkers: return "Icons/Dumbbell";
    case MenuUpgradeType::BuildTutorial: return "Icons/Book";
    case MenuUpgradeType::NewShoes: return "Icons/Shoe";
    case MenuUpgradeType::LivingTownWorkerSpeed: return "Icons/Lightning";
    case MenuUpgradeType::LivingTownWorkerCount: return "Icons/Population";
    case MenuUpgradeType::LivingTownIncomeMultiplier: return "Icons/Coins";
    case MenuUpgradeType::LivingTownCheaperMaterials: return "Icons/Bricks";
    default: return "Icons/Panel";
  }
}

}  // namespace

// The values are icon, signed format, title and second format, in that order. {0} marks where the
// number goes, so "-{0} sec" with 5 reads "-5 sec". A new upgrade needs a case here and in
// MenuUpgradeIcon, or it shows a bare number with no title.
MenuUpgradeButtonLook MenuUpgradeLookOf(MenuUpgradeType type) {
  const std::string sprite = MenuUpgradeIcon(type);
  switch (type) {
    case MenuUpgradeType::OfflineEarning: return {sprite, "+{0} sec", "OFFLINE EARNING", "{0} sec"};
    case MenuUpgradeType::QualityPaper: return {sprite, "+{0}", "QUALITY PAPER", "{0}"};
    case MenuUpgradeType::SustainableMachines: return {sprite, "+{0}%", "SUSTAINABLE MACHINES", "-{0}%"};
    case MenuUpgradeType::ArmTweak: return {sprite, "+{0}%", "ARM TWEAK", "+{0}%"};
    case MenuUpgradeType::BetterMachineOil: return {sprite, "+{0}", "BETTER MACHINE OIL", "{0}"};
    case MenuUpgradeType::SmartBoxes: return {sprite, "-{0} sec", "SMART BOXES", "{0} sec"};
    case MenuUpgradeType::StorageArea: return {sprite, "+{0}", "STORAGE AREA", "{0}"};
    case MenuUpgradeType::ExtraWorker: return {sprite, "+{0}", "EXTRA WORKER", "{0}"};
    case MenuUpgradeType::JackedWorkers: return {sprite, "+{0}", "JACKED WORKERS", "{0}"};
    case MenuUpgradeType::BuildTutorial: return {sprite, "-{0} sec", "BUILD TUTORIAL", "{0} sec"};
    case MenuUpgradeType::NewShoes: return {sprite, "+{0}", "NEW SHOES", "{0}"};
    case MenuUpgradeType::LivingTownWorkerSpeed: return {sprite, "+{0}%", "WORKER SPEED", "{0}%"};
    case MenuUpgradeType::LivingTownWorkerCount: return {sprite, "+{0}", "WORKER COUNT", "{0}"};
    case MenuUpgradeType::LivingTownIncomeMultiplier: return {sprite, "+{0}%", "INCOME MULTIPLIER", "+{0}%"};
    case MenuUpgradeType::LivingTownCheaperMaterials: return {sprite, "+{0}%", "CHEAPER MATERIALS", "-{0}%"};
    default: return {sprite, "{0}", "", "{0}"};
  }
}

// Passes the builder as a function, not a finished object. The name is the root of the object
// paths given in the header.
engine::Template MenuUpgradePopUpTemplate() { return {"MenuUpgradePopUp", BuildMenuUpgradePopUp}; }

// Ties the template to the pop-up's class, which is what MenuUpgradePanel names when it asks for
// the menu.
std::vector<WindowTemplate> MenuUpgradePopUpTemplates() {
  return {WindowTemplate::Of<MenuUpgradePopUp>(MenuUpgradePopUpTemplate())};
}

MenuUpgradePanel& AddMenuUpgradeHudButton(engine::SceneObject& hud) {
  // Held up from the bottom edge by its own bottom, so a short landscape screen keeps it whole.
  SceneObject& o = Child(hud, "MenuUpgradeButton", {0.88f, 0.025f}, {200, 200});
  // On a HUD 1000 high the button then spans 25 to 225; with a centred pivot it would span -75 to
  // 125 and be cut off.
  o.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0});
  Panel(o, {1, 1, 1, 1}, "MenuUpgradeIcon");
  Panel(Child(o, "Icon", {0.5f, 0.6f}, {120, 120}), {1, 1, 1, 1}, "Icons/ArrowUp").SetRaycastTarget(false);
  auto& button = o.AddComponent<engine::Button>();
  Label(o, "Label", "UPGRADES", {0.5f, 0.05f}, {220, 50}, 34);
  const auto badge = Badge(o, {0.9f, 0.9f});
  MenuUpgradePanel& panel = o.AddComponent<MenuUpgradePanel>(badge.first, badge.second);
  // The handler keeps a Ref and tests it, so a tap does nothing once the panel is gone.
  button.onClick.AddListener([p = engine::Ref<MenuUpgradePanel>(&panel)] {
    if (p) p->OpenMenuUpgradePopUp();
  });
  return panel;
}

}  // namespace presswork
