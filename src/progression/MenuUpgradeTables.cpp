/*
 * Turns the upgrade menu's JSON document into MenuUpgradeData, stopping at the first problem and
 * returning its message without data. The loader builds the set of accepted table names, refuses
 * any other key, then walks slot by slot and currency by currency, with Reader::Table filling and
 * checking one cell at a time. A slot number indexes both kTableBase and kLeveledMenuUpgrades, so
 * the two lists must keep the same order.
 */
#include "src/progression/MenuUpgradeTables.h"

#include <cmath>
#include <set>

#include "src/framework/data/DataFileReader.h"

namespace presswork {

std::string_view MenuUpgradeTypeName(MenuUpgradeType type) {
  switch (type) {
    case MenuUpgradeType::Blank: return "Blank";
    case MenuUpgradeType::OfflineEarning: return "OfflineEarning";
    case MenuUpgradeType::QualityPaper: return "QualityPaper";
    case MenuUpgradeType::SustainableMachines: return "SustainableMachines";
    case MenuUpgradeType::ArmTweak: return "ArmTweak";
    case MenuUpgradeType::BetterMachineOil: return "BetterMachineOil";
    case MenuUpgradeType::SmartBoxes: return "SmartBoxes";
    case MenuUpgradeType::StorageArea: return "StorageArea";
    case MenuUpgradeType::ExtraWorker: return "ExtraWorker";
    case MenuUpgradeType::JackedWorkers: return "JackedWorkers";
    case MenuUpgradeType::BuildTutorial: return "BuildTutorial";
    case MenuUpgradeType::NewShoes: return "NewShoes";
    case MenuUpgradeType::LivingTownWorkerSpeed: return "LivingTownWorkerSpeed";
    case MenuUpgradeType::LivingTownWorkerCount: return "LivingTownWorkerCount";
    case MenuUpgradeType::LivingTownIncomeMultiplier: return "LivingTownIncomeMultiplier";
    case MenuUpgradeType::LivingTownCheaperMaterials: return "LivingTownCheaperMaterials";
  }
  return "Unknown";
}

namespace {

using Json = nlohmann::json;

// Indexed by slot, not by enumerator value: StorageArea has no entry, so ExtraWorker (value 8)
// sits at slot 6. Moving an entry here without moving its type in kLeveledMenuUpgrades would load
// one upgrade's numbers under another.
constexpr const char* kTableBase[kLeveledMenuUpgradeCount] = {
    "offlineEarning",        "qualityPaper",           "sustainableMachines",         "armTweak",
    "betterMachineOil",      "smartBoxes",             "extraWorker",                 "jackedWorkers",
    "buildTutorial",         "newShoes",               "_livingTownWorkerSpeed",      "_livingTownWorkerCount",
    "_livingTownIncomeMultiplier", "_livingTownCheaperMaterials",
};

bool IsLivingTownSlot(int slot) { return slot >= 10; }

// Percentages taken off something: at 100 or more the reader would reach zero or below.
bool IsReductionPercent(MenuUpgradeType type) {
  return type == MenuUpgradeType::SustainableMachines || type == MenuUpgradeType::LivingTownWorkerSpeed ||
         type == MenuUpgradeType::LivingTownCheaperMaterials;
}

struct Reader : DataFileReader {
  using DataFileReader::DataFileReader;
  // Appends to out without clearing it, so the caller must pass an empty list. Each entry's kind
  // is tested before it is converted, because the conversion throws on a string, for example.
  // After a failure out may hold the entries read so far.
  bool Numbers(const Json& table, const char* key, const std::string& at, std::vector<float>& out) {
    const std::string field = at + "." + key;
    const auto it = table.find(key);
    if (it == table.end()) return Fail(field, "is missing");
    if (!it->is_array()) return Fail(field, "must be a list of numbers");
    for (size_t i = 0; i < it->size(); ++i) {
      const Json& n = (*it)[i];
      const std::string entry = field + "[" + std::to_string(i) + "]";
      if (!n.is_number()) return Fail(entry, "must be a number");
      const double v = n.get<double>();
      if (!std::isfinite(v) || v < 0) return Fail(entry, "must not be negative");
      out.push_back(static_cast<float>(v));
    }
    return true;
  }
  // The name must already be known to exist, since at() throws on a missing key; the loader checks
  // contains first.
  bool Table(const Json& j, const std::string& name, MenuUpgradeType type, MenuUpgradeButtonData& out) {
    const std::string at = "tables." + name;
    const Json& t = j.at("tables").at(name);
    if (!t.is_object()) return Fail(at, "must be an object");
    if (!Numbers(t, "EarnUpgradeValues", at, out.EarnUpgradeValues) ||
        !Numbers(t, "BuyButtonUpgradePriceValues", at, out.BuyButtonUpgradePriceValues))
      return false;
    const size_t n = out.EarnUpgradeValues.size();
    // The smallest valid table has two entries: values {0, 10} with prices {0, 50} mean one level,
    // bought for 50, that raises the value from 0 to 10.
    if (n < 2) return Fail(at + ".EarnUpgradeValues", "needs the start value and at least one level to buy");
    if (out.BuyButtonUpgradePriceValues.size() != n)
      return Fail(at + ".BuyButtonUpgradePriceValues",
                  "holds " + std::to_string(out.BuyButtonUpgradePriceValues.size()) + " prices for " +
                      std::to_string(n) + " levels");
    // A price of 0 is how the menu recognises the maximum level.
    for (size_t i = 1; i < n; ++i)
      if (out.BuyButtonUpgradePriceValues[i] < 1)
        return Fail(at + ".BuyButtonUpgradePriceValues[" + std::to_string(i) + "]", "must be at least 1");
    // Starts at entry 0, unlike the price loop, because the start value is in force before any
    // purchase. 99 passes and 100 fails, as 1 - 100 / 100 would leave a factor of 0.
    if (IsReductionPercent(type))
      for (size_t i = 0; i < n; ++i)
        if (out.EarnUpgradeValues[i] >= 100)
          return Fail(at + ".EarnUpgradeValues[" + std::to_string(i) + "]", "must be below 100 (a percentage off)");
    return true;
  }
};

// The crypto tables of the first ten types may be stored under their older names.
std::string LegacyCryptoName(int slot) { return std::string(kTableBase[slot]) + "_UpgradeData_B"; }

}  // namespace

// The slot is not checked and must lie in 0 to 13. Slot 13 with column 3 gives
// _livingTownCheaperMaterials_UpgradeData_FourthCurrency.
std::string MenuUpgradeTableName(int slot, int column) {
  std::string name = std::string(kTableBase[slot]) + "_UpgradeData";
  switch (column) {
    case 0: return name;
    case 1: return name + (IsLivingTownSlot(slot) ? "_SecondCurrency" : "_Crypto");
    case 2: return name + "_ThirdCurrency";
    default: return name + "_FourthCurrency";
  }
}

MenuUpgradeDataResult LoadMenuUpgradeDataFile(const std::string& path) {
  Reader r(path);
  Json j;
  if (!r.Parse(j)) return {std::nullopt, r.error};
  const auto tables = j.find("tables");
  if (tables == j.end()) return {std::nullopt, (r.Fail("tables", "is missing"), r.error)};
  if (!tables->is_object()) return {std::nullopt, (r.Fail("tables", "must be an object"), r.error)};

  // 14 slots times 4 columns plus 10 older names make 66 accepted keys. Checking the keys before
  // loading means a misspelled table is reported under the name it has in the file, not as a
  // missing one.
  std::set<std::string> known;
  for (int slot = 0; slot < kLeveledMenuUpgradeCount; ++slot) {
    for (int column = 0; column < kMenuUpgradeCurrencyCount; ++column) known.insert(MenuUpgradeTableName(slot, column));
    if (!IsLivingTownSlot(slot)) known.insert(LegacyCryptoName(slot));
  }
  for (auto it = tables->begin(); it != tables->end(); ++it)
    if (!known.count(it.key())) return {std::nullopt, (r.Fail("tables." + it.key(), "is not a menu upgrade table"), r.error)};

  MenuUpgradeData data;
  for (int slot = 0; slot < kLeveledMenuUpgradeCount; ++slot) {
    const MenuUpgradeType type = kLeveledMenuUpgrades[static_cast<size_t>(slot)];
    for (int column = 0; column < kMenuUpgradeCurrencyCount; ++column) {
      std::string name = MenuUpgradeTableName(slot, column);
      // The older name changes only the lookup; the cell being filled stays the same. When neither
      // name is present, the current one is kept and the missing-table message cites it. Both
      // together are refused, because nothing says which should win.
      if (column == 1 && !IsLivingTownSlot(slot)) {
        const bool current = tables->contains(name);
        const bool legacy = tables->contains(LegacyCryptoName(slot));
        if (current && legacy)
          return {std::nullopt, (r.Fail("tables." + LegacyCryptoName(slot), "repeats " + name), r.error)};
        if (legacy) name = LegacyCryptoName(slot);
      }
      if (!tables->contains(name)) return {std::nullopt, (r.Fail("tables." + name, "is missing"), r.error)};
      // A failure here drops the whole of data, so a caller gets either all 56 tables or none.
      if (!r.Table(j, name, type, data.tables[static_cast<size_t>(slot)][static_cast<size_t>(column)]))
        return {std::nullopt, r.error};
    }
  }
  return {std::move(data), {}};
}

MenuUpgradeDataResult LoadMenuUpgradeData(const std::string& root) {
  return LoadMenuUpgradeDataFile(root + "/economy/MenuUpgrades.json");
}

}  // namespace presswork
