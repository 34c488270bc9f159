/*
 * Keeps one currency's real balance in the save system and its shown balance in memory, and loads
 * the authored currency data from JSON. An AddCurrency call first goes through BeginChange, which
 * reports the change, then through a SetCurrency, which stores the sum and either announces the
 * visible change or hands it to the flow callback. The loader fills fresh objects and stops at the
 * first failure, so its caller gets a complete set or an error.
 */
#include "src/economy/CurrencyData.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/EconomyData.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/SavedValueChecks.h"
#include "src/framework/data/DataFileReader.h"

namespace presswork {

// Also decides what the data file must hold: ReadCurrencies refuses an entry whose kind has no key
// here and demands one for every kind that has, so adding a case makes that currency mandatory.
const char* WalletKeyOf(CurrencyType type) {
  using namespace VantorConstants;
  switch (type) {
    case CurrencyType::Money: return CURRENCY_MONEY_KEY;
    case CurrencyType::Gold: return CURRENCY_GOLD_KEY;
    case CurrencyType::Trophy: return CURRENCY_TROPHY_KEY;
    case CurrencyType::SkipTicket: return CURRENCY_SKIP_TICKET_KEY;
    case CurrencyType::Diamond: return CURRENCY_DIAMOND;
    case CurrencyType::Crypto: return CURRENCY_CRYPTO;
    case CurrencyType::ThirdCurrency: return CURRENCY_THIRD;
    case CurrencyType::FourthCurrency: return CURRENCY_FOURTH;
    case CurrencyType::Population: return CURRENCY_POPULATION;
    default: return nullptr;
  }
}

// A null commonData is replaced by the built-in defaults, so startCurrency can dereference it
// unchecked. The save key is built from asset_, not from the moved-from parameter, so asset_ must
// stay declared before saveKey_.
CurrencyData::CurrencyData(CurrencyAsset asset, std::shared_ptr<const CommonData> commonData, CurrencySystem* system)
    : asset_(std::move(asset)),
      commonData_(commonData ? std::move(commonData) : std::make_shared<CommonData>()),
      system_(system),
      saveKey_("Vantor.Currency." + asset_.key) {}

bool CurrencyData::IsPremiumCurrency(CurrencyType type) {
  return type == CurrencyType::SkipTicket || type == CurrencyType::Diamond;
}

// ReadSizes accepts sheet sizes for these kinds only.
bool CurrencyData::IsActivableCUrrency(CurrencyType type) {
  return type == CurrencyType::Money || IsUpgradedActivableCurrency(type);
}

bool CurrencyData::IsUpgradedActivableCurrency(CurrencyType type) {
  return type == CurrencyType::Crypto || type == CurrencyType::ThirdCurrency || type == CurrencyType::FourthCurrency;
}

CurrencyType CurrencyData::GetGoldOfActivableCurrency(CurrencyType type) {
  switch (type) {
    case CurrencyType::Crypto: return CurrencyType::GoldCrypto;
    case CurrencyType::ThirdCurrency: return CurrencyType::ThirdGold;
    case CurrencyType::FourthCurrency: return CurrencyType::FourthGold;
    // Money and every kind without a gold sheet of its own end up here.
    default: return CurrencyType::Gold;
  }
}

SaveSystem* CurrencyData::Save() const { return Vantor::GetSystem(saveSystem_); }

double CurrencyData::Currency() const {
  SaveSystem* save = Save();
  // Without a save system the start balance is answered and nothing is stored.
  if (!save) return startCurrency();
  const double saved = save->Get<double>(saveKey_, startCurrency(), balance_);
  // NaN fails both comparisons, so this one test turns away NaN, negatives and infinity alike.
  if (saved >= 0 && saved <= std::numeric_limits<double>::max()) return saved;
  // A damaged save: the balance is mended where it is stored, so it is reported once and no
  // sum ever sees the bad value.
  const double sane = CheckedSavedBalance(saveKey_, saved);
  save->Set<double>(saveKey_, sane, balance_);
  return sane;
}

void CurrencyData::SetCurrencyValue(double value) {
  // Without a save system the value is dropped, and Currency() goes on answering the start
  // balance.
  if (SaveSystem* save = Save()) save->Set<double>(saveKey_, SaneBalance(value), balance_);
}

double CurrencyData::startCurrency() const {
  // -1 means not worked out yet. A found start is kept for the object's life; a kind without one
  // answers -1 afresh at each call.
  if (_startCurrency != -1) return _startCurrency;
  const CommonData& c = *commonData_;
  double start = -1;
  switch (asset_.currencyType) {
    case CurrencyType::Money: start = c.START_MONEY_CURRENCY; break;
    case CurrencyType::Gold: start = c.START_GOLD_CURRENCY; break;
    case CurrencyType::Trophy: start = c.START_TROPHY_CURRENCY; break;
    case CurrencyType::Crypto: start = c.START_CRYPRO_CURRENCY; break;
    case CurrencyType::ThirdCurrency: start = c.START_THIRD_CURRENCY; break;
    case CurrencyType::FourthCurrency: start = c.START_FOURTH_CURRENCY; break;
    case CurrencyType::Population: start = c.START_POPULATION_CURRENCY; break;
    case CurrencyType::SkipTicket:
    case CurrencyType::Diamond: start = 0; break;
    default: return -1;
  }
  _startCurrency = start;
  return start;
}

double CurrencyData::SetCurrency(double amount, bool isAnimated) {
  const double old = Currency();
  // Pins the shown balance to the old value before the write. Otherwise RaiseVisibleCurrencyUpdate
  // would have to work it back from the stored balance, which SaneBalance may have altered.
  if (!visibleKnown_) {
    visibleCurrency_ = old;
    visibleKnown_ = true;
  }
  SetCurrencyValue(amount);
  RaiseVisibleCurrencyUpdate(amount - old, isAnimated);
  // Read back rather than answering amount, because the stored value can differ: a negative amount
  // is stored as 0.
  return Currency();
}

double CurrencyData::SetCurrency(double amount, engine::Vector3 senderPos, std::function<void()> onComplete) {
  const double old = Currency();
  // Pinning matters more here, as the visible change may come much later. Going from 100 to 150, a
  // first VisibleCurrency() call during the flight would read 150, and the landing would lift it
  // to 200; pinned at 100, it ends at 150.
  if (!visibleKnown_) {
    visibleCurrency_ = old;
    visibleKnown_ = true;
  }
  SetCurrencyValue(amount);
  if (OnCurrencyUpdateFlow) {
    // The callback takes over onComplete; it is not called from here on this path.
    OnCurrencyUpdateFlow(amount - old, senderPos, std::move(onComplete));
  } else {
    // Nothing flies for this currency (or no panel shows it): the change is shown at once, or
    // the visible balance would stay behind the real one for good.
    RaiseVisibleCurrencyUpdate(amount - old, false);
    // May be empty: the time wrap passes nullptr.
    if (onComplete) onComplete();
  }
  return Currency();
}

// The part both AddCurrency forms share. It must run before the balance is written, since it
// answers the balance that the caller adds amount to. Spending 30 from 200 puts -30 and 170 in the
// event, and the caller then stores 170.
double CurrencyData::BeginChange(double amount, CurrencySenderType senderType) {
  const double current = Currency();
  if (senderType != CurrencySenderType::None)
    AddCurrencyEvent::Create(asset_.currencyType, amount, current + amount, senderType).Send();
  // The system given at construction comes first; the global lookup serves currencies built
  // without one.
  CurrencySystem* system = system_ ? system_ : Vantor::GetSystem<CurrencySystem>();
  // Called for spending as well, with a negative amount.
  if (system) system->AddCumulativeCurrency(asset_.currencyType, amount);
  return current;
}

double CurrencyData::AddCurrency(double amount, CurrencySenderType senderType) {
  const double current = BeginChange(amount, senderType);
  return SetCurrency(current + amount, false);
}

double CurrencyData::AddCurrency(double amount, CurrencySenderType senderType, engine::Vector3 senderPos,
                                 std::function<void()> onComplete) {
  const double current = BeginChange(amount, senderType);
  return SetCurrency(current + amount, senderPos, std::move(onComplete));
}

void CurrencyData::RaiseVisibleCurrencyUpdate(double change, bool isAnimated) {
  // With no earlier reading, the balance is taken as already containing this change: 150 stored
  // and a change of 50 give a shown 100, which the addition below brings to 150.
  if (!visibleKnown_) {
    visibleCurrency_ = Currency() - change;
    visibleKnown_ = true;
  }
  // Updated before the listeners are called, so one that asks for VisibleCurrency() gets the new
  // value.
  visibleCurrency_ += change;
  OnVisibleCurrencyUpdate.Emit(change, isAnimated);
}

double CurrencyData::VisibleCurrency() const {
  // The first reading fixes the starting point; later writes reach this value only through
  // RaiseVisibleCurrencyUpdate.
  if (!visibleKnown_) {
    visibleCurrency_ = Currency();
    visibleKnown_ = true;
  }
  return visibleCurrency_;
}

// ---------------------------------------------------------------- authored data

namespace {

using Json = nlohmann::json;

// Typed field readers. Each failure is recorded through Fail with the field's path, such as
// currencies[2].key, and passed up as false or null, so callers can chain reads and stop at the
// first bad one.
struct Reader : DataFileReader {
  using DataFileReader::DataFileReader;
  // The answer points into the parsed document and is valid only as long as that document lives.
  const Json* Object(const Json& parent, const char* key, const std::string& field) {
    const auto it = parent.find(key);
    if (it == parent.end()) {
      Fail(field, "is missing");
      return nullptr;
    }
    if (!it->is_object()) {
      Fail(field, "must be an object");
      return nullptr;
    }
    return &*it;
  }
  bool Number(const Json& obj, const char* key, const std::string& at, float& out, bool positive = false) {
    const std::string field = at + "." + key;
    const auto it = obj.find(key);
    if (it == obj.end()) return Fail(field, "is missing");
    if (!it->is_number()) return Fail(field, "must be a number");
    const double v = it->get<double>();
    // Zero passes unless positive is asked for: a start balance may be 0, a tick interval or a
    // sheet width may not.
    if (positive ? !(v > 0) : !(v >= 0)) return Fail(field, positive ? "must be above 0" : "must not be negative");
    out = static_cast<float>(v);
    return true;
  }
  bool Text(const Json& obj, const char* key, const std::string& at, std::string& out, bool optional) {
    const std::string field = at + "." + key;
    const auto it = obj.find(key);
    // A missing optional text leaves out as it was. A JSON null counts as present and fails the
    // type check below.
    if (it == obj.end()) return optional || Fail(field, "is missing");
    if (!it->is_string()) return Fail(field, "must be a text");
    out = it->get<std::string>();
    return true;
  }
  bool Flag(const Json& obj, const char* key, const std::string& at, bool& out) {
    const auto it = obj.find(key);
    if (it == obj.end()) return true;  // keeps the default
    if (!it->is_boolean()) return Fail(at + "." + key, "must be true or false");
    out = it->get<bool>();
    return true;
  }
  bool Kind(const Json& obj, const char* key, const std::string& at, CurrencyType& out) {
    std::string name;
    if (!Text(obj, key, at, name, false)) return false;
    const auto type = CurrencyTypeFromName(name);
    if (!type) return Fail(at + "." + key, "'" + name + "' is not a currency");
    out = *type;
    return true;
  }
};

bool ReadCommonData(Reader& r, const Json& j, CommonData& c) {
  const Json* o = r.Object(j, "commonData", "commonData");
  if (!o) return false;
  const std::string at = "commonData";
  // The chain stops at the first bad field with the earlier ones already overwritten, so c is
  // usable only when this answers true.
  return r.Number(*o, "MONEY_FLOW_DURATION", at, c.MONEY_FLOW_DURATION, true) &&
         r.Number(*o, "START_MONEY_CURRENCY", at, c.START_MONEY_CURRENCY) &&
         r.Number(*o, "START_CRYPRO_CURRENCY", at, c.START_CRYPRO_CURRENCY) &&
         r.Number(*o, "START_THIRD_CURRENCY", at, c.START_THIRD_CURRENCY) &&
         r.Number(*o, "START_FOURTH_CURRENCY", at, c.START_FOURTH_CURRENCY) &&
         r.Number(*o, "START_GOLD_CURRENCY", at, c.START_GOLD_CURRENCY) &&
         r.Number(*o, "START_TROPHY_CURRENCY", at, c.START_TROPHY_CURRENCY) &&
         r.Number(*o, "START_POPULATION_CURRENCY", at, c.START_POPULATION_CURRENCY) &&
         r.Number(*o, "MONEY_ROLL_SPEED", at, c.MONEY_ROLL_SPEED);
}

bool ReadSizes(Reader& r, const Json& j, UpgradableCurrencySizeData& out) {
  const Json* o = r.Object(j, "currencySizes", "currencySizes");
  if (!o) return false;
  // Goes by the file's own keys, so a misspelt or unsuitable currency is reported instead of
  // ignored.
  for (auto it = o->begin(); it != o->end(); ++it) {
    const std::string at = "currencySizes." + it.key();
    const auto type = CurrencyTypeFromName(it.key());
    if (!type) return r.Fail(at, "'" + it.key() + "' is not a currency");
    if (!CurrencyData::IsActivableCUrrency(*type)) return r.Fail(at, "is not a production currency");
    if (!it->is_object()) return r.Fail(at, "must be an object");
    CurrencySizeData size;
    if (!r.Number(*it, "_width", at, size._width, true) || !r.Number(*it, "_height", at, size._height, true) ||
        !r.Number(*it, "_thickness", at, size._thickness, true))
      return false;
    out._currencySizeDictionary[*type] = size;
  }
  // The loop above checks only what is listed; this one finds what was left out. An empty object
  // fails here on Money.
  for (CurrencyType type : {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                            CurrencyType::FourthCurrency})
    if (!out.Find(type)) return r.Fail("currencySizes." + std::string(CurrencyTypeName(type)), "is missing");
  return true;
}

bool ReadCurrencies(Reader& r, const Json& j, std::vector<CurrencyAsset>& out) {
  const auto list = j.find("currencies");
  if (list == j.end() || !list->is_array()) return r.Fail("currencies", "must be a list");
  // Used twice: to refuse a repeated kind, and after the loop to find the missing ones.
  std::set<CurrencyType> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& c = (*list)[i];
    const std::string at = "currencies[" + std::to_string(i) + "]";
    if (!c.is_object()) return r.Fail(at, "must be an object");
    CurrencyAsset asset;
    if (!r.Kind(c, "currencyType", at, asset.currencyType) || !r.Text(c, "key", at, asset.key, false) ||
        !r.Text(c, "icon", at, asset.icon, true) || !r.Text(c, "sound", at, asset.sound, true) ||
        !r.Flag(c, "willAbbrivate", at, asset.willAbbrivate) || !r.Flag(c, "willFormat", at, asset.willFormat) ||
        !r.Text(c, "specialFormat", at, asset.specialFormat, true) ||
        !r.Flag(c, "willTrackFlow", at, asset.willTrackFlow))
      return false;
    const char* walletKey = WalletKeyOf(asset.currencyType);
    if (!walletKey) return r.Fail(at + ".currencyType", "a gold sheet kind has no wallet entry");
    // The save key is built from this text, so another spelling would put the balance under a
    // different save entry. Money, for instance, must say GOLD.
    if (asset.key != walletKey)
      return r.Fail(at + ".key", "'" + asset.key + "' must be '" + walletKey + "' for " +
                                     std::string(CurrencyTypeName(asset.currencyType)));
    if (!seen.insert(asset.currencyType).second) return r.Fail(at + ".currencyType", "is listed twice");
    // An empty format means none is set; any other needs the placeholder, or the number would have
    // nowhere to appear.
    if (!asset.specialFormat.empty() && asset.specialFormat.find("{0}") == std::string::npos)
      return r.Fail(at + ".specialFormat", "must contain {0}");
    out.push_back(std::move(asset));
  }
  // Walks the kinds by number, which relies on their values running from 0 to kCurrencyTypeCount -
  // 1. Gold sheet kinds have no wallet key and are passed over.
  for (int32_t t = 0; t < kCurrencyTypeCount; ++t) {
    const auto type = static_cast<CurrencyType>(t);
    if (WalletKeyOf(type) && !seen.count(type))
      return r.Fail("currencies", std::string(CurrencyTypeName(type)) + " is missing");
  }
  return true;
}

}  // namespace

EconomyDataResult LoadEconomyDataFile(const std::string& path) {
  Reader r(path);
  Json j;
  if (!r.Parse(j)) return {std::nullopt, r.error};
  EconomyData data;
  auto common = std::make_shared<CommonData>();
  // Short-circuiting keeps later sections from being read after a failure, so the error returned
  // belongs to the first bad section.
  if (!ReadCommonData(r, j, *common) || !ReadSizes(r, j, data.upgradableCurrencySizeData) ||
      !ReadCurrencies(r, j, data.currencies))
    return {std::nullopt, r.error};
  // Shared from here on, so the currencies can use one set of common values; it is filled
  // completely before being handed over.
  data.commonData = std::move(common);
  return {std::move(data), {}};
}

// root is given without a trailing slash, as the path added here starts with one.
EconomyDataResult LoadEconomyData(const std::string& root) { return LoadEconomyDataFile(root + "/economy/Currencies.json"); }

}  // namespace presswork
