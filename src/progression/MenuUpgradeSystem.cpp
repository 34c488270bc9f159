/*
 * Turns one saved level per upgrade into the values, prices, badge counts and purchases of the
 * upgrade menu. A type is mapped to a slot in the level array, and its table is looked up for the
 * active currency on each request, so the same level can mean another value or price once the
 * currency changes. Reads through GetMenuUpgradeIndex repair an out-of-range level in place, while
 * StoredLevel and the badge counts take it as it stands. A purchase checks the maximum and the
 * balance, takes the price, raises the level and only then announces it. A currency turn sets the
 * levels back to 0.
 */
#include "src/progression/MenuUpgradeSystem.h"

#include <algorithm>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SavedValueChecks.h"
#include "src/progression/MenuUpgradeEvents.h"

namespace presswork {
namespace {

// The order must match kLeveledMenuUpgrades and the slots of levels_, because all three are walked
// with the same index. Moving one entry alone would load a saved level into another upgrade.
constexpr const char* kLevelKeys[kLeveledMenuUpgradeCount] = {
    "Vantor.MenuUpgradeSystem.OfflineEarningButtonIndex",
    "Vantor.MenuUpgradeSystem.QualityPaperButtonIndex",
    "Vantor.MenuUpgradeSystem.SustainableMachinesButtonIndex",
    "Vantor.MenuUpgradeSystem.ArmTweakButtonIndex",
    "Vantor.MenuUpgradeSystem.BetterMachineOilButtonIndex",
    "Vantor.MenuUpgradeSystem.SmartBoxesButtonIndex",
    "Vantor.MenuUpgradeSystem.ExtraWorkerButtonIndex",
    "Vantor.MenuUpgradeSystem.JackedWorkersButtonIndex",
    "Vantor.MenuUpgradeSystem.BuildTutorialButtonIndex",
    "Vantor.MenuUpgradeSystem.NewShoesButtonIndex",
    "Vantor.MenuUpgradeSystem.LivingTownWorkerSpeedButtonIndex",
    "Vantor.MenuUpgradeSystem.LivingTownWorkerCountButtonIndex",
    "Vantor.MenuUpgradeSystem.LivingTownIncomeMultiplierButtonIndex",
    "Vantor.MenuUpgradeSystem.LivingTownCheaperMaterialsButtonIndex",
};

// These types are counted against the active currency's balance, so the list has to agree with
// IsMoneyTabUpgrade, which decides what PaymentCurrency charges.
constexpr MenuUpgradeType kMoneyTab[] = {MenuUpgradeType::OfflineEarning, MenuUpgradeType::QualityPaper,
                                         MenuUpgradeType::ArmTweak, MenuUpgradeType::BetterMachineOil,
                                         MenuUpgradeType::SustainableMachines};
constexpr MenuUpgradeType kWarehouseTab[] = {MenuUpgradeType::SmartBoxes, MenuUpgradeType::ExtraWorker,
                                             MenuUpgradeType::JackedWorkers, MenuUpgradeType::BuildTutorial,
                                             MenuUpgradeType::NewShoes};
// Takes the place of the warehouse list at any meta index other than 0; both are counted against
// the gold balance.
constexpr MenuUpgradeType kLivingTownTab[] = {
    MenuUpgradeType::LivingTownWorkerSpeed, MenuUpgradeType::LivingTownWorkerCount,
    MenuUpgradeType::LivingTownIncomeMultiplier, MenuUpgradeType::LivingTownCheaperMaterials};

// The gold tab lists the upgrades of the current meta layer.
std::span<const MenuUpgradeType> GoldTab() {
  // Without a Vantor instance the meta index counts as 0, which selects the warehouse list.
  const int32_t meta = SingletonComponent<Vantor>::HasInstance() ? Vantor::Instance()->MetaIndex() : 0;
  if (meta != 0) return kLivingTownTab;
  return kWarehouseTab;
}

// Without authored tables every upgrade sits at its only level, 0, with value 0: nothing to buy.
std::shared_ptr<const MenuUpgradeData> EmptyTables() {
  auto data = std::make_shared<MenuUpgradeData>();
  // One entry per list rather than none: level 0 then passes the range check and reads value 0,
  // and IsAtMaximum holds because the price count 1 is not above level 0 + 1.
  for (auto& row : data->tables)
    for (MenuUpgradeButtonData& t : row) t = {{0.0f}, {0.0f}};
  return data;
}

}  // namespace

// authored_ stays false here, which keeps SendOfflineEarningValue silent.
MenuUpgradeSystem::MenuUpgradeSystem() : data_(EmptyTables()) {}
// The tables are copied, so the caller's data need not outlive the system.
MenuUpgradeSystem::MenuUpgradeSystem(const MenuUpgradeData& data)
    : data_(std::make_shared<MenuUpgradeData>(data)), authored_(true) {}

void MenuUpgradeSystem::VisitSavedFields(SavedFieldVisitor& v) {
  // Levels pass through without a range check, since the valid range depends on the active
  // currency; CheckStoredLevels deals with that in Start.
  for (size_t i = 0; i < levels_.size(); ++i) v.Field(kLevelKeys[i], levels_[i]);
}

void MenuUpgradeSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler(this, &MenuUpgradeSystem::OnTurnActiveCurrency);
}

void MenuUpgradeSystem::DeInitialize() {
  EventManager::UnregisterHandler(this, &MenuUpgradeSystem::OnTurnActiveCurrency);
  BaseSystem::DeInitialize();
}

// The value sent after the reset comes from the table of whatever currency the wallet reports at
// that moment, so the turn must already be in effect there when this runs.
void MenuUpgradeSystem::OnTurnActiveCurrency(TurnActiveCurrencyEvent&) { ZeroAllUpgrades(); }

// Once every system is up: a save written while turns left the budget at the old currency's
// level gets the budget of the level the menu shows.
void MenuUpgradeSystem::Start() {
  // Checked first, so that the offline value sent next belongs to the checked level.
  CheckStoredLevels();
  SendOfflineEarningValue();
}

// After the wallet has read its active currency, so each level meets the table it belongs to.
// The counts and the menu read stored levels directly: a damaged save must not show a level
// the table lacks, nor price the step before level 0.
void MenuUpgradeSystem::CheckStoredLevels() {
  for (size_t i = 0; i < levels_.size(); ++i) {
    // The number of values, not the last level: a table of 5 values has levels 0 to 4.
    const auto count = static_cast<int32_t>(UpgradeData(kLeveledMenuUpgrades[i]).EarnUpgradeValues.size());
    levels_[i] = CheckedSavedLevel(kLevelKeys[i], levels_[i], count);
  }
}

// Each caller here handles null: the active currency falls back to money, the badge counts become
// 0 and a paid purchase is refused.
CurrencySystem* MenuUpgradeSystem::Currencies() { return Vantor::GetSystem(_currencySystem); }

CurrencyType MenuUpgradeSystem::ActiveCurrency() {
  const CurrencySystem* currencies = Currencies();
  return currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money;
}

const MenuUpgradeButtonData& MenuUpgradeSystem::UpgradeData(MenuUpgradeType type) {
  return data_->Table(type, ActiveCurrency());
}

int32_t MenuUpgradeSystem::StoredLevel(MenuUpgradeType type) const {
  const int32_t slot = MenuUpgradeSlot(type);
  return slot < 0 ? -1 : levels_[static_cast<size_t>(slot)];
}

int32_t MenuUpgradeSystem::GetMenuUpgradeIndex(MenuUpgradeType type) {
  const int32_t slot = MenuUpgradeSlot(type);
  if (slot < 0) return -1;
  // A reference, so the reset below changes the stored level itself and not just the returned
  // number. Asking for a value can therefore modify what StoredLevel reports afterwards.
  int32_t& level = levels_[static_cast<size_t>(slot)];
  // Also covers a table that is shorter for this currency, and a level saved from an older table.
  // A negative level (a damaged save) would index before the table; it is reset the same way.
  if (level < 0 || static_cast<size_t>(level) >= UpgradeData(type).EarnUpgradeValues.size()) level = 0;
  return level;
}

void MenuUpgradeSystem::IncreaseMenuUpgradeIndex(MenuUpgradeType type) {
  const int32_t slot = MenuUpgradeSlot(type);
  // A step past the end would not stick: with 5 values, level 4 becomes 5 and the next
  // GetMenuUpgradeIndex call sets it to 0. That is why BuyUpgrade and GrantUpgrade ask IsAtMaximum
  // first.
  if (slot >= 0) ++levels_[static_cast<size_t>(slot)];
}

float MenuUpgradeSystem::Value(MenuUpgradeType type) {
  const int32_t level = GetMenuUpgradeIndex(type);
  if (level < 0) return 0;
  const std::vector<float>& values = UpgradeData(type).EarnUpgradeValues;
  // An empty table still yields level 0 from the clamp, and that is no valid index into it.
  return values.empty() ? 0.0f : values[static_cast<size_t>(level)];
}

bool MenuUpgradeSystem::Enable_Upgrade(int32_t level, const MenuUpgradeButtonData& table, double balance) {
  // Widened to 64 bits so that adding 1 cannot overflow, whatever level was stored. A level of -1,
  // meaning a type without levels, gives 0 and is refused by the test for next < 1.
  const int64_t next = static_cast<int64_t>(level) + 1;
  if (next < 1 || next >= static_cast<int64_t>(table.EarnUpgradeValues.size()) ||
      next >= static_cast<int64_t>(table.BuyButtonUpgradePriceValues.size()))
    return false;
  // The price at index n is the cost of reaching level n, so entry 0 is never charged. With prices
  // 0, 10, 25, 60 and level 2, the next level is 3 and a balance of exactly 60 is enough.
  return table.BuyButtonUpgradePriceValues[static_cast<size_t>(next)] <= balance;
}

int32_t MenuUpgradeSystem::CountAffordable(const MenuUpgradeType* types, size_t count, const CurrencyData* currency) {
  if (!currency) return 0;
  const double balance = currency->Currency();
  int32_t n = 0;
  // Each upgrade is tested against the whole balance, so the result is not how many can be bought
  // together: a balance of 100 with two next prices of 60 counts 2. Using the stored level keeps
  // counting free of writes to levels_.
  for (size_t i = 0; i < count; ++i) n += Enable_Upgrade(StoredLevel(types[i]), UpgradeData(types[i]), balance);
  return n;
}

int32_t MenuUpgradeSystem::GetActiveCurrencyUpgradeCount() {
  CurrencySystem* currencies = Currencies();
  return CountAffordable(kMoneyTab, std::size(kMoneyTab), currencies ? currencies->ActiveCurrencyData() : nullptr);
}

int32_t MenuUpgradeSystem::GetGoldUpgradeCount() {
  CurrencySystem* currencies = Currencies();
  const std::span<const MenuUpgradeType> tab = GoldTab();
  return CountAffordable(tab.data(), tab.size(), currencies ? currencies->GetGoldCurrency() : nullptr);
}

bool MenuUpgradeSystem::IsListed(MenuUpgradeType type) {
  // std::find: the web build's standard library has no ranges algorithms yet.
  if (std::find(std::begin(kMoneyTab), std::end(kMoneyTab), type) != std::end(kMoneyTab)) return true;
  const std::span<const MenuUpgradeType> gold = GoldTab();
  return std::find(gold.begin(), gold.end(), type) != gold.end();
}

bool MenuUpgradeSystem::IsAtMaximum(MenuUpgradeType type) {
  const int32_t level = GetMenuUpgradeIndex(type);
  // A type without a level counts as being at its maximum, which makes NextPrice return 0 and
  // refuses a purchase.
  if (level < 0) return true;
  // With 4 prices, level 3 is the last, since 4 <= 3 + 1. Adding to the level instead of
  // subtracting from the size avoids unsigned wrap-around on an empty list.
  return UpgradeData(type).BuyButtonUpgradePriceValues.size() <= static_cast<size_t>(level) + 1;
}

float MenuUpgradeSystem::NextPrice(MenuUpgradeType type) {
  if (IsAtMaximum(type)) return 0;
  // The maximum check above guarantees that level + 1 is a valid index, and it has already clamped
  // the level.
  return UpgradeData(type).BuyButtonUpgradePriceValues[static_cast<size_t>(GetMenuUpgradeIndex(type)) + 1];
}

CurrencyData* MenuUpgradeSystem::PaymentCurrency(MenuUpgradeType type) {
  CurrencySystem* currencies = Currencies();
  if (!currencies) return nullptr;
  return IsMoneyTabUpgrade(type) ? currencies->ActiveCurrencyData() : currencies->GetGoldCurrency();
}

CurrencySenderType MenuUpgradeSystem::PaymentReason(MenuUpgradeType type) {
  using S = CurrencySenderType;
  switch (type) {
    case MenuUpgradeType::OfflineEarning: return S::MenuUpgrade_OfflineEarning_Spend;
    case MenuUpgradeType::QualityPaper: return S::MenuUpgrade_QualityPaper_Spend;
    case MenuUpgradeType::SustainableMachines: return S::MenuUpgrade_SustainableMachines_Spend;
    case MenuUpgradeType::ArmTweak: return S::MenuUpgrade_ArmTweak_Spend;
    case MenuUpgradeType::BetterMachineOil: return S::MenuUpgrade_BetterMachineOil_Spend;
    case MenuUpgradeType::SmartBoxes: return S::MenuUpgrade_SmartBoxes_Spend;
    case MenuUpgradeType::StorageArea: return S::MenuUpgrade_StorageArea_Spend;
    case MenuUpgradeType::ExtraWorker: return S::MenuUpgrade_ExtraWorker_Spend;
    case MenuUpgradeType::JackedWorkers: return S::MenuUpgrade_JackedWorker_Spend;
    case MenuUpgradeType::BuildTutorial: return S::MenuUpgrade_BuildTutorial_Spend;
    case MenuUpgradeType::NewShoes: return S::MenuUpgrade_NewShoes_Spend;
    // The town's worker speed is paid without a reason; the other three town upgrades share the
    // carrying-capacity reason. Analytics read these as authored.
    case MenuUpgradeType::LivingTownWorkerSpeed: return S::None;
    case MenuUpgradeType::LivingTownWorkerCount:
    case MenuUpgradeType::LivingTownIncomeMultiplier:
    case MenuUpgradeType::LivingTownCheaperMaterials: return S::MenuUpgrade_JackedWorker_Spend;
    default: return S::None;
  }
}

bool MenuUpgradeSystem::BuyUpgrade(MenuUpgradeType type) {
  if (MenuUpgradeSlot(type) < 0 || IsAtMaximum(type)) return false;
  CurrencyData* currency = PaymentCurrency(type);
  if (!currency) return false;
  // Read before the level is raised; afterwards NextPrice would give the cost of the following
  // level.
  const float price = NextPrice(type);
  if (currency->Currency() < price) return false;
  currency->AddCurrency(-static_cast<double>(price), PaymentReason(type));
  // Must come before PerformUpgradeAction, which sends the value at the current level: going from
  // level 1 to 2 has to announce the value at index 2.
  IncreaseMenuUpgradeIndex(type);
  PerformUpgradeAction(type);
  return true;
}

bool MenuUpgradeSystem::GrantUpgrade(MenuUpgradeType type) {
  // The same level limits as a paid purchase, but no wallet is needed.
  if (MenuUpgradeSlot(type) < 0 || IsAtMaximum(type)) return false;
  IncreaseMenuUpgradeIndex(type);
  PerformUpgradeAction(type);
  return true;
}

void MenuUpgradeSystem::PerformUpgradeAction(MenuUpgradeType type) {
  switch (type) {
    case MenuUpgradeType::OfflineEarning: SendOfflineEarningValue(); break;
    // Like the offline-earning case, this passes the new value along; the event records sent below
    // carry no fields, so a receiver has to read the value separately.
    case MenuUpgradeType::QualityPaper: OnMoneySpawnValueUpgraded.Emit(Value(type)); break;
    case MenuUpgradeType::SustainableMachines: SustainableMachinesUpgradeEvent::Create().Send(); break;
    case MenuUpgradeType::ArmTweak: ArmTweakUpgradeEvent::Create().Send(); break;
    case MenuUpgradeType::BetterMachineOil: BetterMachineOilUpgradeEvent::Create().Send(); break;
    // StorageArea has no level, so BuyUpgrade and GrantUpgrade refuse it before this point; only a
    // direct call gets here.
    case MenuUpgradeType::StorageArea: StorageAreaUpgradeEvent::Create().Send(); break;
    case MenuUpgradeType::ExtraWorker: ExtraWorkerUpgradeEvent::Create().Send(); break;
    case MenuUpgradeType::NewShoes: NewShoesUpgradeEvent::Create().Send(); break;
    case MenuUpgradeType::LivingTownWorkerSpeed:
      engine::Log::Info("Living Town Worker Speed Increased");
      LivingTownWorkerSpeedIncreasedEvent::Create().Send();
      break;
    case MenuUpgradeType::LivingTownWorkerCount:
      LivingTownWorkerCountIncreasedEvent::Create().Send();
      engine::Log::Info("Living Town Worker Count Increased");
      break;
    // Only logged: no event or signal goes out, so the new multiplier takes effect when someone
    // next reads it.
    case MenuUpgradeType::LivingTownIncomeMultiplier: engine::Log::Info("Living Town Income Multiplier Increased"); break;
    case MenuUpgradeType::LivingTownCheaperMaterials:
      LivingTownCheaperMaterialsUpgradeIncreasedEvent::Create().Send();
      engine::Log::Info("Living Town Cheaper Materials Increased");
      break;
    // The warehouse and workers read these values when they need them.
    default: break;
  }
}

void MenuUpgradeSystem::ZeroAllUpgrades() {
  // Cleared before the event is sent, so a handler that asks for a value already gets the one for
  // level 0.
  levels_.fill(0);
  AllUpgradeValuesZeroedEvent::Create().Send();
  // The offline budget is kept by the offline earning system, not read from here: it must go
  // back to the first value of the new currency's table with the level.
  SendOfflineEarningValue();
}

void MenuUpgradeSystem::SendOfflineEarningValue() {
  // Without authored tables there is no budget to tell: the offline system keeps its own.
  if (!authored_) return;
  UpgradeMaxOfflineEarningEvent::Create(Value(MenuUpgradeType::OfflineEarning)).Send();
}

MenuUpgradeSystem& AddMenuUpgradeSystem(engine::SceneObject& systems, const MenuUpgradeData& data) {
  return systems.AddComponent<MenuUpgradeSystem>(data);
}

std::vector<MenuUpgradeLevel> MenuUpgradeLevels(MenuUpgradeSystem& system) {
  std::vector<MenuUpgradeLevel> out;
  // The level is reported unclamped, and the maximum follows the active currency's table. The size
  // is made signed before 1 is subtracted, so an empty table reports -1.
  for (MenuUpgradeType type : kLeveledMenuUpgrades)
    out.push_back({std::string(MenuUpgradeTypeName(type)), system.StoredLevel(type),
                   static_cast<int32_t>(system.UpgradeData(type).EarnUpgradeValues.size()) - 1});
  return out;
}

}  // namespace presswork
