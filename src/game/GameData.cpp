/*
 * Loads GameData from one root folder in a fixed sequence that stops at the first failure and
 * returns its message in place of any data. The application settings and the level list are parsed
 * here, through a reader that adds a check for fields with a fixed set of names. Economy, menu,
 * machine, town, camera and link data come from their own loaders. Towns are loaded after the menu
 * tables because the two are checked against each other.
 */
#include "src/game/GameData.h"

#include <algorithm>

#include "src/framework/data/DataFileReader.h"

#ifndef PRESSWORK_DATA_ROOT
// A build may define its own root. This fallback is a relative path, so it depends on the working
// directory of the process.
#define PRESSWORK_DATA_ROOT "data"
#endif

namespace presswork {
namespace {

using Json = nlohmann::json;

struct Reader : DataFileReader {
  using DataFileReader::DataFileReader;
  // A text field that must be one of the given names; answers its index. `at` names the
  // object holding the field in messages ("levels[2]").
  bool Choice(const Json& obj, const char* key, std::initializer_list<const char*> names, int& out,
              const std::string& at = {}) {
    // With `at` "levels[2]" and key "controller" the message names "levels[2].controller"; an
    // empty `at` leaves the bare key, as for fields at the top of a file.
    const std::string field = at.empty() ? key : at + "." + key;
    const auto it = obj.find(key);
    if (it == obj.end()) return Fail(field, "is missing");
    if (!it->is_string()) return Fail(field, "must be a text");
    int i = 0;
    for (const char* n : names) {
      // The match is exact, including case, and the position in the list is the answer: "Medium"
      // among "Low", "Medium", "High" gives 1. When nothing matches, `out` keeps its old value.
      if (*it == n) {
        out = i;
        return true;
      }
      ++i;
    }
    std::string allowed;
    for (const char* n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    return Fail(field, "'" + it->get<std::string>() + "' is not one of " + allowed);
  }
};

bool ReadAppSettings(Reader& r, AppSettings& out) {
  Json j;
  if (!r.Parse(j)) return false;
  int quality = 0, format = 0, filter = 0;
  // The indices are cast straight to the enums below, so the order of names in these three lists
  // must follow the enumerator values. Reordering a list would still compile and would load the
  // wrong setting.
  if (!r.Choice(j, "qualityLevel", {"Low", "Medium", "High"}, quality)) return false;
  if (!r.Choice(j, "saveFormat", {"Binary", "JSON"}, format)) return false;
  if (!r.Choice(j, "logFilterType", {"Error", "Assert", "Warning", "Log", "Exception"}, filter)) return false;
  out.qualityLevel = static_cast<AppQuality>(quality);
  out.saveFormat = static_cast<SaveFormat>(format);
  out.logFilterType = static_cast<engine::LogType>(filter);
  return true;
}

bool ReadAllLevels(Reader& r, AllLevels& out) {
  Json j;
  if (!r.Parse(j)) return false;
  const auto levels = j.find("levels");
  if (levels == j.end() || !levels->is_array()) return r.Fail("levels", "must be a list");
  // Index 1 is the level the game plays and loops back to.
  if (levels->size() < 2) return r.Fail("levels", "needs at least two levels");
  // Levels are appended as they pass, so a bad entry leaves the earlier ones in `out`;
  // LoadGameData then returns no data at all.
  for (size_t i = 0; i < levels->size(); ++i) {
    const Json& level = (*levels)[i];
    const std::string at = "levels[" + std::to_string(i) + "]";
    if (!level.is_object()) return r.Fail(at, "must be an object");
    const auto id = level.find("id");
    if (id == level.end() || !id->is_string() || id->get<std::string>().empty())
      return r.Fail(at + ".id", "must be a non-empty text");
    int controller = 0;
    if (!r.Choice(level, "controller", {"DefaultLevelController", "BonusLevelController", "CustomLevelController"},
                  controller, at))
      return false;
    // Index 1 is "BonusLevelController" in the list above, which needs its own data class. The
    // other two share LevelData and differ in the controller name they carry, so a new name in the
    // list needs a case here too.
    if (controller == 1) {
      auto bonus = std::make_shared<BonusLevelData>();
      bonus->SetID(id->get<std::string>());
      out.Levels.push_back(std::move(bonus));
    } else {
      out.Levels.push_back(std::make_shared<LevelData>(id->get<std::string>(), nullptr,
                                                       controller == 0 ? "DefaultLevelController" : "CustomLevelController"));
    }
  }
  return true;
}

// Every worker the menu can buy needs a spawn point of its own in each town.
std::string CheckWorkerSpawnPoints(const TownData& towns, const MenuUpgradeData& menu, const std::string& townsPath) {
  // The largest value counts, not the sum: tables of 1, 2, 4 and of 3 ask for 4 points, and a town
  // with 3 is refused. Negative values are raised to 0 before the cast, because converting them to
  // an unsigned type is undefined, and a fraction is cut, so 2.9 counts as 2.
  size_t workers = 0;
  for (CurrencyType currency :
       {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency, CurrencyType::FourthCurrency})
    for (float value : menu.Table(MenuUpgradeType::LivingTownWorkerCount, currency).EarnUpgradeValues)
      workers = std::max(workers, static_cast<size_t>(std::max(value, 0.0f)));
  // The first town that falls short is reported; an empty answer means that the towns have enough
  // points.
  for (const TownRecord& town : towns.towns)
    if (town.workerSpawnPoints.size() < workers)
      return townsPath + ": " + town.name + ".workerSpawnPoints: " + std::to_string(town.workerSpawnPoints.size()) +
             " spawn points for up to " + std::to_string(workers) + " workers";
  return {};
}

}  // namespace

std::string DefaultDataRoot() { return PRESSWORK_DATA_ROOT; }

GameDataResult LoadGameData(const std::string& root) {
  GameData data;
  Reader app(root + "/app/AppSettings.json");
  if (!ReadAppSettings(app, data.appSettings)) return {std::nullopt, app.error};
  Reader levels(root + "/app/AllLevels.json");
  data.allLevels = std::make_shared<AllLevels>();
  if (!ReadAllLevels(levels, *data.allLevels)) return {std::nullopt, levels.error};
  EconomyDataResult economy = LoadEconomyData(root);
  if (!economy.data) return {std::nullopt, economy.error};
  data.economy = std::move(*economy.data);
  MenuUpgradeDataResult menu = LoadMenuUpgradeData(root);
  if (!menu.data) return {std::nullopt, menu.error};
  data.menuUpgrades = std::move(*menu.data);
  MachineDataResult machines = LoadMachineData(root);
  if (!machines.data) return {std::nullopt, machines.error};
  data.machines = std::move(*machines.data);
  TownDataResult towns = LoadTownData(TownDataPath(root));
  if (!towns.data) return {std::nullopt, towns.error};
  // Has to run before the towns are moved out of their result below, and after the menu tables are
  // in place.
  if (std::string error = CheckWorkerSpawnPoints(*towns.data, data.menuUpgrades, TownDataPath(root)); !error.empty())
    return {std::nullopt, error};
  // Held by shared pointer to const, so copies of GameData refer to one set of towns.
  data.towns = std::make_shared<const TownData>(std::move(*towns.data));
  CameraDataResult camera = LoadCameraData(CameraDataPath(root));
  if (!camera.data) return {std::nullopt, camera.error};
  data.camera = std::make_shared<const CameraDataAsset>(std::move(*camera.data));
  std::string linksError;
  if (!LoadSettingsLinks(root + "/app/Links.json", data.links, &linksError)) return {std::nullopt, linksError};
  return {std::move(data), {}};
}

}  // namespace presswork
