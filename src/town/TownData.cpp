/*
 * Reads the town list from JSON and checks it before handing it over. Small readers each fetch one
 * kind of value, write it to an out parameter and return false once a failure is recorded; larger
 * ones chain them, so the first error ends the load and is the one reported. Links between
 * buildings are checked last, when the records of a town are filled. The caller gets either
 * complete data or an error text, and later lookups return pointers into that data.
 */
#include "src/town/TownData.h"

#include <functional>
#include <map>
#include <set>

#include "src/framework/data/DataFileReader.h"

namespace presswork {
namespace {

using Json = nlohmann::json;

// The at argument is the path of the object being read, such as towns[0].buildings[2], and goes
// into the error text. Fail yields false, which lets it stand as the result of a reader or as the
// last term of a condition.
struct Reader : DataFileReader {
  using DataFileReader::DataFileReader;

  // A missing key is always an error, so the format has no optional fields. The pointer refers
  // into the parsed document and holds only while that lives.
  const Json* Field(const Json& obj, const char* key, const std::string& at) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
      Fail(at + "." + key, "is missing");
      return nullptr;
    }
    return &*it;
  }
  // Whole numbers pass as well, so 5 and 5.0 are both accepted.
  bool Number(const Json& obj, const char* key, const std::string& at, double& out) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    if (!v->is_number()) return Fail(at + "." + key, "must be a number");
    out = v->get<double>();
    return true;
  }
  bool Float(const Json& obj, const char* key, const std::string& at, float& out, double min = -1e30) {
    double d = 0;
    if (!Number(obj, key, at, d)) return false;
    // Compared before narrowing to float. A value equal to the minimum passes, so a price of 0 is
    // allowed.
    if (d < min) return Fail(at + "." + key, "must be at least " + Json(min).dump());
    out = static_cast<float>(d);
    return true;
  }
  bool Int(const Json& obj, const char* key, const std::string& at, int32_t& out, int32_t min) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    // Stricter than Number: 3.0 is stored as a floating value by the JSON library and is refused.
    if (!v->is_number_integer()) return Fail(at + "." + key, "must be a whole number");
    // Read as 64 bits first, so that 3000000000 is seen as too large and refused instead of
    // wrapping into a wrong 32-bit value.
    const auto i = v->get<int64_t>();
    if (i < min || i > INT32_MAX) return Fail(at + "." + key, "must be at least " + std::to_string(min));
    out = static_cast<int32_t>(i);
    return true;
  }
  bool Bool(const Json& obj, const char* key, const std::string& at, bool& out) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    if (!v->is_boolean()) return Fail(at + "." + key, "must be true or false");
    out = v->get<bool>();
    return true;
  }
  bool Text(const Json& obj, const char* key, const std::string& at, std::string& out) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty()) return Fail(at + "." + key, "must be a non-empty text");
    out = v->get<std::string>();
    return true;
  }
  bool Vec3(const Json& v, const std::string& at, engine::Vector3& out) {
    // The size test must come before the indexing, since reading past the end of a const JSON
    // array is undefined.
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
      return Fail(at, "must be a list of three numbers");
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
  }
  bool Vec3Field(const Json& obj, const char* key, const std::string& at, engine::Vector3& out) {
    const Json* v = Field(obj, key, at);
    return v && Vec3(*v, at + "." + key, out);
  }
  // The error names the exact entry, for example towns[0].buildings[2].workerPath[1]. A failure
  // can leave out partly filled, which does no harm because the load then drops the whole result.
  bool Points(const Json& obj, const char* key, const std::string& at, std::vector<engine::Vector3>& out,
              size_t minCount) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    const std::string field = at + "." + key;
    if (!v->is_array()) return Fail(field, "must be a list");
    if (v->size() < minCount) return Fail(field, "needs at least " + std::to_string(minCount) + " points");
    out.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i)
      if (!Vec3((*v)[i], field + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }
  // Checks only that the entries are texts; an empty list is fine. Whether the ids exist is left
  // to Order, since a building may name one further down the list. Entries are appended, so out
  // must arrive empty.
  bool Ids(const Json& obj, const char* key, const std::string& at, std::vector<std::string>& out) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    const std::string field = at + "." + key;
    if (!v->is_array()) return Fail(field, "must be a list");
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_string()) return Fail(field + "[" + std::to_string(i) + "]", "must be a building id");
      out.push_back((*v)[i].get<std::string>());
    }
    return true;
  }

  bool Building(const Json& j, const std::string& at, TownBuildingRecord& b) {
    if (!j.is_object()) return Fail(at, "must be an object");
    // The terms run from left to right, and the last two depend on fields read before them, so
    // they must stay at the end. They tie fields together: an earning building with incomeAmount 0
    // fails although Float accepts 0, and isIncomeGold is refused on a building that does not
    // earn.
    return Text(j, "id", at, b.id) && Text(j, "name", at, b.name) && Text(j, "mesh", at, b.mesh) &&
           Float(j, "unlockGoldAmount", at, b.unlockGoldAmount, 0) &&
           Bool(j, "isEarningBuilding", at, b.isEarningBuilding) && Bool(j, "isIncomeGold", at, b.isIncomeGold) &&
           Float(j, "incomeAmount", at, b.incomeAmount, 0) &&
           Int(j, "constructionTimeSecond", at, b.constructionTimeSecond, 1) &&
           Int(j, "increasePopulationAmount", at, b.increasePopulationAmount, 0) &&
           Ids(j, "prerequisiteAnds", at, b.prerequisiteAnds) && Ids(j, "prerequisiteOrs", at, b.prerequisiteOrs) &&
           Vec3Field(j, "position", at, b.position) && Points(j, "workerPath", at, b.workerPath, 1) &&
           (!b.isEarningBuilding || b.incomeAmount > 0 || Fail(at + ".incomeAmount", "an earning building must earn")) &&
           (b.isEarningBuilding || !b.isIncomeGold || Fail(at + ".isIncomeGold", "only earning buildings pay"));
  }

  bool Route(const Json& j, const std::string& at, TownRouteRecord& route) {
    if (!j.is_object()) return Fail(at, "must be an object");
    // A route needs two points, a start and an end, while a worker path is content with one.
    return Points(j, "points", at, route.points, 2) && Ids(j, "prerequisites", at, route.prerequisites);
  }

  bool Routes(const Json& obj, const char* key, const std::string& at, std::vector<TownRouteRecord>& out) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    const std::string field = at + "." + key;
    if (!v->is_array() || v->empty()) return Fail(field, "must be a non-empty list");
    out.resize(v->size());
    for (size_t i = 0; i < v->size(); ++i)
      if (!Route((*v)[i], field + "[" + std::to_string(i) + "]", out[i])) return false;
    return true;
  }

  // Needs the final number of buildings, so Town calls it after reading them.
  bool Spawn(const Json& obj, const char* key, const std::string& at, size_t buildingCount, TownSpawnRecord& out) {
    const Json* v = Field(obj, key, at);
    if (!v) return false;
    const std::string field = at + "." + key;
    if (!v->is_object()) return Fail(field, "must be an object");
    const Json* delay = Field(*v, "delay", field);
    if (!delay) return false;
    if (!delay->is_array() || delay->size() != 2 || !(*delay)[0].is_number() || !(*delay)[1].is_number())
      return Fail(field + ".delay", "must be a list of two numbers");
    out.delay = {(*delay)[0].get<float>(), (*delay)[1].get<float>()};
    // The pair is minimum then maximum: [2, 5] and [3, 3] pass, [5, 2] fails.
    if (out.delay.x < 0 || out.delay.y < out.delay.x) return Fail(field + ".delay", "must run from a minimum up to a maximum");
    const Json* counts = Field(*v, "concurrentAgentCount", field);
    if (!counts) return false;
    // The list covers 0 up to all buildings producing, which is one entry more than there are
    // buildings: a town of 5 needs 6.
    if (!counts->is_array() || counts->size() != buildingCount + 1)
      return Fail(field + ".concurrentAgentCount",
                  "needs one entry for every number of producing buildings (" + std::to_string(buildingCount + 1) + ")");
    for (size_t i = 0; i < counts->size(); ++i) {
      if (!(*counts)[i].is_number_integer() || (*counts)[i].get<int64_t>() < 0)
        return Fail(field + ".concurrentAgentCount[" + std::to_string(i) + "]", "must be a whole number of at least 0");
      out.concurrentAgentCount.push_back((*counts)[i].get<int32_t>());
    }
    return true;
  }

  // Prerequisites name buildings of this town and form no cycle.
  bool Order(const TownRecord& t, const std::string& at) {
    // Maps an id to its position in the list; the checks below all look ids up here.
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < t.buildings.size(); ++i) {
      const std::string field = at + ".buildings[" + std::to_string(i) + "].id";
      // The emplace reports false when the id is already present. Two buildings sharing an id
      // would make a prerequisite ambiguous.
      if (!index.emplace(t.buildings[i].id, i).second) return Fail(field, "'" + t.buildings[i].id + "' is used twice");
    }
    for (size_t i = 0; i < t.buildings.size(); ++i) {
      const std::string field = at + ".buildings[" + std::to_string(i) + "]";
      for (const auto* list : {&t.buildings[i].prerequisiteAnds, &t.buildings[i].prerequisiteOrs})
        for (const std::string& p : *list) {
          // Has to be settled for the whole town before the walk below, because index[p] would
          // insert an unknown id with position 0 and quietly follow the first building.
          if (!index.count(p)) return Fail(field, "prerequisite '" + p + "' is no building of the town");
          // The walk would find this too, but here the message can say precisely what is wrong.
          if (p == t.buildings[i].id) return Fail(field, "names itself as a prerequisite");
        }
    }
    std::vector<int> mark(t.buildings.size(), 0);  // 0 new, 1 on the walk, 2 done
    // Depth-first walk along the prerequisites, returning false on a cycle. If A needs B and B
    // needs A, the walk marks A, then B, and meets A again while it is still marked 1. It is held
    // in a std::function so that it can call itself.
    std::function<bool(size_t)> visit = [&](size_t i) {
      if (mark[i] == 2) return true;
      if (mark[i] == 1) return false;
      mark[i] = 1;
      // Alternatives count as links just like required ones, so a cycle through a single
      // prerequisiteOrs entry is refused even if another entry could open the building.
      for (const auto* list : {&t.buildings[i].prerequisiteAnds, &t.buildings[i].prerequisiteOrs})
        for (const std::string& p : *list)
          if (!visit(index[p])) return false;
      // Set only once all prerequisites have passed. A building that several others share is then
      // accepted at once instead of being walked again or taken for a cycle.
      mark[i] = 2;
      return true;
    };
    // Starting from each building also reaches those that no other one names. The error gives the
    // building where the walk started, which may merely lead into the cycle.
    for (size_t i = 0; i < t.buildings.size(); ++i)
      if (!visit(i))
        return Fail(at + ".buildings[" + std::to_string(i) + "]", "its prerequisites form a cycle");
    // Routes can name buildings but nothing names a route, so existence is all there is to check
    // and no cycle can arise.
    for (const auto* routes : {&t.pedestrianRoutes, &t.vehicleRoutes})
      for (size_t i = 0; i < routes->size(); ++i)
        for (const std::string& p : (*routes)[i].prerequisites)
          if (!index.count(p))
            return Fail(at + (routes == &t.pedestrianRoutes ? ".pedestrianRoutes[" : ".vehicleRoutes[") +
                            std::to_string(i) + "]",
                        "prerequisite '" + p + "' is no building of the town");
    return true;
  }

  bool Town(const Json& j, const std::string& at, TownRecord& t) {
    if (!j.is_object()) return Fail(at, "must be an object");
    std::string look;
    if (!Text(j, "look", at, look)) return false;
    const auto type = CurrencyTypeFromName(look);
    // An unknown name gives no type and must be ruled out before the value is read. A known
    // currency outside these four is refused as well.
    if (!type || (*type != CurrencyType::Money && *type != CurrencyType::Crypto &&
                  *type != CurrencyType::ThirdCurrency && *type != CurrencyType::FourthCurrency))
      return Fail(at + ".look", "'" + look + "' is not one of Money, Crypto, ThirdCurrency, FourthCurrency");
    t.look = *type;
    if (!Text(j, "name", at, t.name) || !Vec3Field(j, "origin", at, t.origin) ||
        !Vec3Field(j, "workerAreaPosition", at, t.workerAreaPosition) ||
        !Points(j, "workerSpawnPoints", at, t.workerSpawnPoints, 1))
      return false;
    const Json* buildings = Field(j, "buildings", at);
    if (!buildings) return false;
    if (!buildings->is_array() || buildings->empty()) return Fail(at + ".buildings", "must be a non-empty list");
    // Sized up front so that each record is filled in place, and so that the count is ready for
    // the spawn tables.
    t.buildings.resize(buildings->size());
    for (size_t i = 0; i < buildings->size(); ++i)
      if (!Building((*buildings)[i], at + ".buildings[" + std::to_string(i) + "]", t.buildings[i])) return false;
    // The order matters: Spawn compares against the number of buildings, and Order needs the ids
    // and both route lists already read.
    return Routes(j, "pedestrianRoutes", at, t.pedestrianRoutes) && Routes(j, "vehicleRoutes", at, t.vehicleRoutes) &&
           Spawn(j, "pedestrianSpawn", at, t.buildings.size(), t.pedestrianSpawn) &&
           Spawn(j, "vehicleSpawn", at, t.buildings.size(), t.vehicleSpawn) && Order(t, at);
  }
};

}  // namespace

// Returns null for an unknown id. The pointer leads into the buildings list and stays valid only
// while that list is neither changed nor destroyed.
const TownBuildingRecord* TownRecord::Building(const std::string& id) const {
  for (const TownBuildingRecord& b : buildings)
    if (b.id == id) return &b;
  return nullptr;
}

// A currency without a town of its own gets the Money town. Loaded data holds a town for each of
// the four looks, so null can come only from data put together some other way, such as an empty
// TownData.
const TownRecord* TownData::ForLook(CurrencyType look) const {
  if (look != CurrencyType::Crypto && look != CurrencyType::ThirdCurrency && look != CurrencyType::FourthCurrency)
    look = CurrencyType::Money;
  for (const TownRecord& t : towns)
    if (t.look == look) return &t;
  return nullptr;
}

TownDataResult LoadTownData(const std::string& path) {
  Reader r(path);
  Json j;
  if (!r.Parse(j)) return {std::nullopt, r.error};
  TownData data;
  // On a document that is not an object, find also returns end, so a top-level list is reported as
  // missing its towns.
  const auto it = j.find("towns");
  if (it == j.end()) return {std::nullopt, path + ": towns: is missing"};
  if (!it->is_array()) return {std::nullopt, path + ": towns: must be a list"};
  std::set<CurrencyType> looks;
  data.towns.resize(it->size());
  for (size_t i = 0; i < it->size(); ++i) {
    const std::string at = "towns[" + std::to_string(i) + "]";
    if (!r.Town((*it)[i], at, data.towns[i])) return {std::nullopt, r.error};
    // The insert reports false when an earlier town already has this look. Without the check,
    // ForLook would return the first of the two and the second would never be found.
    if (!looks.insert(data.towns[i].look).second)
      return {std::nullopt, path + ": " + at + ".look: a second town of " +
                                std::string(CurrencyTypeName(data.towns[i].look))};
  }
  // Town lets just four looks through and repeats are refused above, so a count of 4 means each is
  // there exactly once. Three towns fail here, while a fifth already fails as a repeat.
  if (looks.size() != 4) return {std::nullopt, path + ": towns: needs one town for each of the four currencies"};
  return {std::move(data), {}};
}

// The root is expected without a trailing slash, as the path adds its own.
std::string TownDataPath(const std::string& dataRoot) { return dataRoot + "/town/Towns.json"; }

}  // namespace presswork
