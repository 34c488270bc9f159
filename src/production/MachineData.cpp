/*
 * Loads the machines' JSON into checked tables and answers lookups in them by currency, press
 * machine, lane and level. Loading stops at the first fault, and its message, which names the
 * field by its path, is returned in place of the data, so a half-filled MachineData does not get
 * out. The checks make parallel tables equally long, so one index fits them all. The lookups by
 * level, lane and press machine hold an index that is out of range to the nearest end of its
 * table.
 */
#include "src/production/MachineData.h"

#include <cmath>
#include <limits>

#include "src/framework/data/DataFileReader.h"

namespace presswork {

namespace {

using Json = nlohmann::json;

// The position of a key is its column in the loaded arrays, so the order must agree with what
// MachineCurrencyColumn and SheetTierColumn answer. The last production currency is also the one
// that has no turn price.
constexpr const char* kCurrencyKeys[kMachineCurrencyCount] = {"Money", "Crypto", "ThirdCurrency", "FourthCurrency"};
constexpr const char* kSheetKindKeys[kSheetTierKindCount] = {"Money", "Crypto", "ThirdCurrency", "FourthCurrency",
                                                             "Gold"};

// Empty tables (a default-made MachineData) answer zero rather than read outside.
template <class T>
T Clamped(const std::vector<T>& table, int32_t index) {
  if (table.empty()) return T{};
  // With three entries, index -1 answers entry 0 and index 7 answers entry 2. The negative case
  // must come first: cast to size_t, -1 would become a huge number and pick the last entry
  // instead.
  if (index < 0) return table.front();
  if (static_cast<size_t>(index) >= table.size()) return table.back();
  return table[static_cast<size_t>(index)];
}

// The same rule for larger entries, answered by reference to spare a copy. The reference points
// into the table, so it holds only while the table lives and is not resized; the empty answer is
// static and outlives the call.
template <class T>
const T& ClampedRef(const std::vector<T>& table, int32_t index) {
  static const T kNone{};
  if (table.empty()) return kNone;
  if (index < 0) return table.front();
  if (static_cast<size_t>(index) >= table.size()) return table.back();
  return table[static_cast<size_t>(index)];
}

// Names a list entry in messages: "upgradeAmounts" and 2 give "upgradeAmounts[2]".
std::string At(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

// The reading steps share one convention: on a fault they record it with Fail and return false or
// null, and the caller returns at once without adding a message of its own. This is why they can
// be chained with && and ||, which stop at the first failure and so keep its message.
struct Reader : DataFileReader {
  using DataFileReader::DataFileReader;

  // The comma runs Fail for its effect and then yields null. The pointer leads into the parsed
  // document, so the document must outlive it. If `object` is not a JSON object, find answers
  // end() and the key counts as missing.
  const Json* Member(const Json& object, const char* key, const std::string& field) {
    const auto it = object.find(key);
    if (it == object.end()) return Fail(field, "is missing"), nullptr;
    return &*it;
  }
  const Json* Object(const Json& object, const char* key, const std::string& field) {
    const Json* j = Member(object, key, field);
    if (j && !j->is_object()) return Fail(field, "must be an object"), nullptr;
    return j;
  }
  const Json* List(const Json& object, const char* key, const std::string& field) {
    const Json* j = Member(object, key, field);
    if (j && !j->is_array()) return Fail(field, "must be a list"), nullptr;
    return j;
  }
  // A list of at least `minimum` numbers, each at least `least`.
  bool Numbers(const Json& object, const char* key, const std::string& field, size_t minimum, double least,
               std::vector<float>& out) {
    // Values are appended to `out`, so it must come in empty; after a failure it may hold the
    // entries read before the bad one.
    const Json* list = List(object, key, field);
    if (!list) return false;
    if (list->size() < minimum)
      return Fail(field,
                  "holds " + std::to_string(list->size()) + " entries, needs at least " + std::to_string(minimum));
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& n = (*list)[i];
      if (!n.is_number()) return Fail(At(field, i), "must be a number");
      const double v = n.get<double>();
      // Needed before the range check: comparisons with NaN are false, so a NaN would pass `v <
      // least`.
      if (!std::isfinite(v)) return Fail(At(field, i), "must be finite");
      if (v < least) return Fail(At(field, i), "must be at least " + Short(least));
      out.push_back(static_cast<float>(v));
    }
    return true;
  }
  // Zero is allowed here, and a value that is not finite gets the same message as a negative one.
  bool Seconds(const Json& object, const char* key, const std::string& field, float& out) {
    const Json* j = Member(object, key, field);
    if (!j) return false;
    if (!j->is_number()) return Fail(field, "must be a number");
    const double v = j->get<double>();
    if (!std::isfinite(v) || v < 0) return Fail(field, "must not be negative");
    out = static_cast<float>(v);
    return true;
  }
  // One finite number of at least `least`.
  bool Number(const Json& object, const char* key, const std::string& field, double least, float& out) {
    const Json* j = Member(object, key, field);
    if (!j) return false;
    if (!j->is_number()) return Fail(field, "must be a number");
    const double v = j->get<double>();
    if (!std::isfinite(v)) return Fail(field, "must be finite");
    if (v < least) return Fail(field, "must be at least " + Short(least));
    out = static_cast<float>(v);
    return true;
  }
  // Only the type is checked, so an empty string is accepted.
  bool Text(const Json& object, const char* key, const std::string& field, std::string& out) {
    const Json* j = Member(object, key, field);
    if (!j) return false;
    if (!j->is_string()) return Fail(field, "must be a string");
    out = j->get<std::string>();
    return true;
  }
  // Every key of `object` must be one of `keys`.
  template <size_t N>
  bool KnownKeys(const Json& object, const char* const (&keys)[N], const std::string& field, const char* reason) {
    // Callers run this before they read the members, so a misspelt key is reported under its own
    // name and not as the absence of the right one.
    for (auto it = object.begin(); it != object.end(); ++it) {
      bool known = false;
      for (const char* k : keys) known = known || it.key() == k;
      if (!known) return Fail(field + "." + it.key(), reason);
    }
    return true;
  }
  static std::string Short(double v) {
    std::string s = std::to_string(v);
    // to_string writes six decimals, so there is a point to stop at and the zeros of a whole
    // number survive: 10.000000 becomes "10." and then "10", while 0.500000 becomes "0.5".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  // Level prices: entry 0 (the unlock price) may be 0 for a machine or band that stands open;
  // every later price is at least 1.
  bool Prices(const std::vector<float>& prices, const std::string& field) {
    for (size_t i = 1; i < prices.size(); ++i)
      if (prices[i] < 1) return Fail(At(field, i), "must be at least 1");
    return true;
  }
  // Keeps prices and values in step, so that a level valid in one table is valid in the other.
  bool SameLength(size_t levels, const std::vector<float>& prices, const std::string& field) {
    if (prices.size() == levels) return true;
    return Fail(field, "holds " + std::to_string(prices.size()) + " prices for " + std::to_string(levels) + " levels");
  }

  bool PrintMachine(const Json& j, const std::string& at, PrintMachineData& out) {
    if (!j.is_object()) return Fail(at, "must be an object");
    // Both tables need at least two entries: entry 0 and one level beyond it. Numbers lets a price
    // be 0, and Prices below then allows that for entry 0 alone.
    if (!Numbers(j, "PrintValues", at + ".PrintValues", 2, 0, out.PrintValues) ||
        !Numbers(j, "UpgradeCosts", at + ".UpgradeCosts", 2, 0, out.UpgradeCosts))
      return false;
    return SameLength(out.PrintValues.size(), out.UpgradeCosts, at + ".UpgradeCosts") &&
           Prices(out.UpgradeCosts, at + ".UpgradeCosts");
  }

  bool PressMachine(const Json& j, const std::string& at, PressMachineData& out) {
    if (!j.is_object()) return Fail(at, "must be an object");
    // Read as floats first, so that the shared checks apply and a fraction can still be seen; the
    // integer table is filled from this list.
    std::vector<float> frequencies;
    if (!Numbers(j, "PressFrequency", at + ".PressFrequency", 1, 1, frequencies)) return false;
    for (size_t i = 0; i < frequencies.size(); ++i) {
      // Tested before the cast, which would quietly turn 2.5 into 2. Together with the least value
      // of 1 this keeps a frequency from ever being 0 ticks.
      if (frequencies[i] != std::floor(frequencies[i]))
        return Fail(At(at + ".PressFrequency", i), "must be a whole number of ticks");
      out.PressFrequency.push_back(static_cast<int32_t>(frequencies[i]));
    }
    if (!Numbers(j, "LevelUpgradeAmounts", at + ".LevelUpgradeAmounts", 1, 0, out.LevelUpgradeAmounts) ||
        !SameLength(frequencies.size(), out.LevelUpgradeAmounts, at + ".LevelUpgradeAmounts") ||
        !Prices(out.LevelUpgradeAmounts, at + ".LevelUpgradeAmounts"))
      return false;
    const std::string field = at + ".PrintMachineDatas";
    const Json* lanes = List(j, "PrintMachineDatas", field);
    if (!lanes) return false;
    // The count must match exactly, because a lane's number is its index in this list. A shorter
    // list would make the last lanes share one machine's data through the clamped lookup.
    if (lanes->size() != static_cast<size_t>(kMachineLaneCount))
      return Fail(field, "holds " + std::to_string(lanes->size()) + " print machines for " +
                             std::to_string(kMachineLaneCount) + " lanes");
    // Gives each lane a fresh element with empty tables, which PrintMachine then fills by
    // appending.
    out.PrintMachineDatas.resize(lanes->size());
    for (size_t i = 0; i < lanes->size(); ++i)
      if (!PrintMachine((*lanes)[i], At(field, i), out.PrintMachineDatas[i])) return false;
    return true;
  }

  bool Rewarded(const Json& j, const std::string& at, PressMachineRewardedBehaviourData& out) {
    if (!j.is_object()) return Fail(at, "must be an object");
    const std::string field = at + "._printMachineRewardedBehaviourData";
    const Json* lanes = List(j, "_printMachineRewardedBehaviourData", field);
    if (!lanes) return false;
    // One entry per lane here too, so that the lane number that finds a print machine also finds
    // its earning seconds.
    if (lanes->size() != static_cast<size_t>(kMachineLaneCount))
      return Fail(field, "holds " + std::to_string(lanes->size()) + " entries for " +
                             std::to_string(kMachineLaneCount) + " lanes");
    out._printMachineRewardedBehaviourData.resize(lanes->size());
    for (size_t i = 0; i < lanes->size(); ++i) {
      const Json& lane = (*lanes)[i];
      if (!lane.is_object()) return Fail(At(field, i), "must be an object");
      if (!Seconds(lane, "_earningSeconds", At(field, i) + "._earningSeconds",
                   out._printMachineRewardedBehaviourData[i]._earningSeconds))
        return false;
    }
    // These two belong to the press machine as a whole and are read after the lanes.
    return Seconds(j, "_pressMachineUpgradeEarningSeconds", at + "._pressMachineUpgradeEarningSeconds",
                   out._pressMachineUpgradeEarningSeconds) &&
           Seconds(j, "_firstOpenWaitDuration", at + "._firstOpenWaitDuration", out._firstOpenWaitDuration);
  }

  // The turn from every currency but the last; the last has none to price.
  bool TurnPrices(const Json& root, std::array<float, kMachineCurrencyCount - 1>& out) {
    const char* key = "currencyTurnPrices";
    const Json* prices = Object(root, key, key);
    if (!prices) return false;
    const char* last = kCurrencyKeys[kMachineCurrencyCount - 1];
    // The last currency is a known key, so KnownKeys would let it pass and its price would go
    // unread. It is refused here with a reason of its own.
    if (prices->contains(last)) return Fail(std::string(key) + "." + last, "has no next currency to turn to");
    if (!KnownKeys(*prices, kCurrencyKeys, key, "is not a production currency")) return false;
    // `out` is one shorter than the key list, so the loop ends before the last currency. Each
    // price it does read must be there and be at least 1.
    for (size_t column = 0; column < out.size(); ++column)
      if (!Number(*prices, kCurrencyKeys[column], std::string(key) + "." + kCurrencyKeys[column], 1, out[column]))
        return false;
    return true;
  }

  bool Tier(const Json& j, const std::string& at, CurrenyUpgradeData& out) {
    if (!j.is_object()) return Fail(at, "must be an object");
    return Number(j, "_amount", at + "._amount", 0, out._amount) &&
           Text(j, "_material", at + "._material", out._material) &&
           Text(j, "_additionalMeshMaterial", at + "._additionalMeshMaterial", out._additionalMeshMaterial) &&
           Text(j, "_textMaterial", at + "._textMaterial", out._textMaterial);
  }

  bool SheetTiers(const Json& root, std::array<CurrenyUpgradeDatas, kSheetTierKindCount>& out) {
    const char* key = "sheetTiers";
    const Json* kinds = Object(root, key, key);
    // A key that names no sheet kind fails the load, and so does a kind that is left out, once the
    // loop comes to it.
    if (!kinds || !KnownKeys(*kinds, kSheetKindKeys, key, "is not a sheet kind")) return false;
    for (size_t kind = 0; kind < out.size(); ++kind) {
      const std::string field = std::string(key) + "." + kSheetKindKeys[kind];
      const Json* list = List(*kinds, kSheetKindKeys[kind], field);
      if (!list) return false;
      // Without a tier the lookup by amount would answer an empty one, with no material names.
      if (list->empty()) return Fail(field, "holds no tier");
      out[kind].upgradeDatas.resize(list->size());
      for (size_t i = 0; i < list->size(); ++i)
        if (!Tier((*list)[i], At(field, i), out[kind].upgradeDatas[i])) return false;
      // Only after the whole list is read, since the order is worked out from the amounts:
      // thresholds 50, 10 and 20 give the indices 1, 2, 0. The tiers themselves stay as authored.
      out[kind].SortTiers();
    }
    return true;
  }

  // One list per currency under `key`, each as long as the Money list (or, for the Money list,
  // at least one entry per press machine of the floor).
  template <class T, class ReadOne>
  bool PerCurrency(const Json& root, const char* key, size_t count,
                   std::array<std::vector<T>, kMachineCurrencyCount>& out, ReadOne readOne) {
    // A `count` of 0 means that the length is not known yet and the first list decides it; any
    // other value is the exact length each list must have.
    const Json* byCurrency = Object(root, key, key);
    if (!byCurrency || !KnownKeys(*byCurrency, kCurrencyKeys, key, "is not a production currency")) return false;
    for (int column = 0; column < kMachineCurrencyCount; ++column) {
      const std::string field = std::string(key) + "." + kCurrencyKeys[column];
      const Json* list = List(*byCurrency, kCurrencyKeys[column], field);
      if (!list) return false;
      // On the first pass with `count` 0 this is the floor's number of press machines, taken as a
      // minimum; afterwards it is the settled length.
      const size_t needed = count ? count : static_cast<size_t>(kPressMachineCount);
      if (list->size() < needed || (count && list->size() != count))
        return Fail(field, "holds " + std::to_string(list->size()) + " press machines, needs " +
                               std::to_string(needed) + (count ? "" : " or more"));
      // Money is column 0, so its length becomes the rule for the rest: if it holds one machine
      // more than the floor needs, the other currencies must hold that many too.
      if (!count) count = list->size();
      auto& machines = out[static_cast<size_t>(column)];
      machines.resize(list->size());
      // `readOne` is a pointer to one of Reader's own methods, called on this reader so that its
      // faults end up in the same error.
      for (size_t i = 0; i < list->size(); ++i)
        if (!(this->*readOne)((*list)[i], At(field, i), machines[i])) return false;
    }
    return true;
  }
};

}  // namespace

// Levels past the end keep the last entry: with values 1, 3 and 5, level 2 and level 9 both answer
// 5.
float PrintMachineData::PrintValue(int32_t level) const { return Clamped(PrintValues, level); }
float PrintMachineData::UpgradeCost(int32_t level) const { return Clamped(UpgradeCosts, level); }

// A default-made machine has no table and answers 0 here, though a loaded frequency is at least 1;
// code that divides by it must allow for that.
int32_t PressMachineData::Frequency(int32_t level) const { return Clamped(PressFrequency, level); }
float PressMachineData::LevelUpgradeAmount(int32_t level) const { return Clamped(LevelUpgradeAmounts, level); }
const PrintMachineData& PressMachineData::PrintMachine(int32_t lane) const {
  return ClampedRef(PrintMachineDatas, lane);
}

float BandsManagerUpgradeData::UnlockPrice(int32_t band) const {
  // The first band has no price, so the table starts with the second: band 1 reads entry 0 and
  // band 2 reads entry 1. A band past the table answers the last price.
  if (band <= 0) return 0;
  return Clamped(upgradeAmounts, band - 1);
}

const PressMachineData& MachineData::PressMachine(CurrencyType active, int32_t pressMachineIndex) const {
  // Only the press machine's index is clamped. The column is used as it comes, so
  // MachineCurrencyColumn must answer one inside the array.
  return ClampedRef(pressMachineDatas[static_cast<size_t>(MachineCurrencyColumn(active))], pressMachineIndex);
}

const PrintMachineData& MachineData::PrintMachine(CurrencyType active, int32_t pressMachineIndex, int32_t lane) const {
  // Clamps twice, first the press machine and then the lane within it.
  return PressMachine(active, pressMachineIndex).PrintMachine(lane);
}

const PressMachineRewardedBehaviourData& MachineData::RewardedBehaviour(CurrencyType active,
                                                                        int32_t pressMachineIndex) const {
  return ClampedRef(rewardedBehaviourDatas[static_cast<size_t>(MachineCurrencyColumn(active))], pressMachineIndex);
}

float MachineData::PrintMachineEarningSeconds(CurrencyType active, int32_t pressMachineIndex, int32_t lane) const {
  // Goes through RewardedBehaviour, so the press machine is clamped first and then the lane; with
  // no data the answer is 0 seconds.
  return ClampedRef(RewardedBehaviour(active, pressMachineIndex)._printMachineRewardedBehaviourData, lane)
      ._earningSeconds;
}

float MachineData::CurrencyTurnPrice(CurrencyType active) const {
  const size_t column = static_cast<size_t>(MachineCurrencyColumn(active));
  // The last currency has no entry. The largest float stands for "no turn from here", where a 0
  // would read as a free one.
  return column < currencyTurnPrices.size() ? currencyTurnPrices[column] : std::numeric_limits<float>::max();
}

const CurrenyUpgradeDatas& MachineData::SheetTiers(CurrencyType kind) const {
  // Answers the kind's whole tier list by reference, already sorted by the loader, for
  // GetDataByAmount to search.
  return sheetTiers[static_cast<size_t>(SheetTierColumn(kind))];
}

MachineDataResult LoadMachineDataFile(const std::string& path) {
  Reader r(path);
  Json j;
  if (!r.Parse(j)) return {std::nullopt, r.error};
  // Filled step by step and handed out only at the very end; each early return gives the reader's
  // error instead.
  MachineData data;

  const Json* bands = r.Object(j, "bandsManagerUpgradeData", "bandsManagerUpgradeData");
  BandsManagerUpgradeData& b = data.bandsManagerUpgradeData;
  if (!bands ||
      !r.Numbers(*bands, "upgradeAmounts", "bandsManagerUpgradeData.upgradeAmounts",
                 static_cast<size_t>(kBandUnlockPriceCount), 1, b.upgradeAmounts) ||
      !r.Prices(b.upgradeAmounts, "bandsManagerUpgradeData.upgradeAmounts"))
    return {std::nullopt, r.error};
  // One price per band after the first; a further entry would open a band that is not there.
  if (b.upgradeAmounts.size() != static_cast<size_t>(kBandUnlockPriceCount)) {
    // Numbers has already refused a list that is too short, so only one that is too long gets
    // here.
    r.Fail("bandsManagerUpgradeData.upgradeAmounts", "holds " + std::to_string(b.upgradeAmounts.size()) +
                                                         " prices for " + std::to_string(kBandUnlockPriceCount) +
                                                         " bands to open");
    return {std::nullopt, r.error};
  }
  if (!r.TurnPrices(j, data.currencyTurnPrices))
    return {std::nullopt, r.error};

  // The 0 lets the Money list set how many press machines there are.
  if (!r.PerCurrency(j, "pressMachineDatas", 0, data.pressMachineDatas, &Reader::PressMachine))
    return {std::nullopt, r.error};
  // Must follow the press machines, because their count, now known, is the length demanded of each
  // rewarded list.
  if (!r.PerCurrency(j, "machinesRewardedBehaviourData", static_cast<size_t>(data.PressMachineCount()),
                     data.rewardedBehaviourDatas, &Reader::Rewarded) ||
      !r.SheetTiers(j, data.sheetTiers))
    return {std::nullopt, r.error};
  // An empty error goes with the data, which is moved to spare copying its tables.
  return {std::move(data), {}};
}

MachineDataResult LoadMachineData(const std::string& root) {
  return LoadMachineDataFile(root + "/economy/Machines.json");
}

}  // namespace presswork
