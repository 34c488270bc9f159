/*
 * Builds the wallet from authored data, tracks which currency is active and passes news of it on
 * through events and a signal. The constructor fills currencyScriptables, which owns the entries,
 * and then byType_, which holds plain pointers into it for lookups by kind. Initialize restores
 * the active kind and connects a relay to each production currency; DeInitialize disconnects them.
 * The three turn methods share Turn, which changes the saved and the live state together, while
 * Update sends the cumulative event at intervals.
 */
#include "src/economy/CurrencySystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/economy/CurrencyEvents.h"
#include "src/framework/save/SaveSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

CurrencySystem::CurrencySystem(const EconomyData& data)
    : _upgradableCurrencySizeData(data.upgradableCurrencySizeData), commonData_(data.commonData) {
  // Data without common values gets defaults. This has to come before the loop, which hands
  // commonData_ to each entry, and it keeps the dereference in GetCommonData valid.
  if (!commonData_) commonData_ = std::make_shared<CommonData>();
  for (const CurrencyAsset& asset : data.currencies)
    currencyScriptables.push_back(std::make_unique<CurrencyData>(asset, commonData_, this));
  // Runs after the entries exist, since it searches them by key. A kind with no wallet key, or
  // whose key was not authored, keeps its null pointer.
  for (int32_t t = 0; t < kCurrencyTypeCount; ++t)
    if (const char* key = WalletKeyOf(static_cast<CurrencyType>(t))) byType_[t] = GetCurrency(std::string_view(key));
}

CurrencyData* CurrencySystem::GetCurrency(std::string_view key) const {
  // A linear search in authored order, so the first entry wins if two share a key.
  for (const auto& c : currencyScriptables)
    if (c->key() == key) return c.get();
  return nullptr;
}

CurrencyData* CurrencySystem::GetCurrency(CurrencyType type) const {
  const auto i = static_cast<int32_t>(type);
  // The range check covers integers cast to the enum: -1 or 12 gives null instead of reading
  // outside the array.
  return i >= 0 && i < kCurrencyTypeCount ? byType_[i] : nullptr;
}

float CurrencySystem::Height() const {
  const CurrencySizeData* size = _upgradableCurrencySizeData.Find(_activeCurrencyType);
  return size ? size->_height : 0;
}

float CurrencySystem::MoneyHeight() const {
  const CurrencySizeData* size = _upgradableCurrencySizeData.Find(CurrencyType::Money);
  return size ? size->_height : 0;
}

// The saved number counts turns and is not the enumerator's value: 2 means ThirdCurrency, whose
// enumerator is 7. Zero and any unknown number fall back to Money.
CurrencyType CurrencySystem::FromSavedValue(int32_t saved) {
  switch (saved) {
    case 1: return CurrencyType::Crypto;
    case 2: return CurrencyType::ThirdCurrency;
    case 3: return CurrencyType::FourthCurrency;
    default: return CurrencyType::Money;
  }
}

// The sign is kept, so spend totals run downwards: -30 followed by -20 lowers CumulativeSpendMoney
// by 50. Readers must expect spending as a negative amount.
void CurrencySystem::AddCumulativeCurrency(CurrencyType type, double value) {
  double* earn = nullptr;
  double* spend = nullptr;
  switch (type) {
    case CurrencyType::Money: earn = &CumulativeEarnMoney, spend = &CumulativeSpendMoney; break;
    case CurrencyType::Gold: earn = &CumulativeEarnGold, spend = &CumulativeSpendGold; break;
    case CurrencyType::Trophy: earn = &CumulativeEarnTrophy, spend = &CumulativeSpendTrophy; break;
    default: return;
  }
  *(value < 0 ? spend : earn) += value;
}

void CurrencySystem::Initialize() {
  BaseSystem::Initialize();
  // Only the step number is saved; the live kind is derived from it here.
  _activeCurrencyType = FromSavedValue(_activeCurrencyTypeAsSaved);
  for (CurrencyType type : {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                            CurrencyType::FourthCurrency}) {
    CurrencyData* currency = GetCurrency(type);
    if (!currency) continue;
    // The active kind is compared when a change arrives, not when connecting, so a turn needs no
    // reconnecting.
    const auto token = currency->OnVisibleCurrencyUpdate.Connect([this, type](double change, bool flag) {
      if (_activeCurrencyType == type) OnActiveCurrencyVisibleUpdate.Emit(change, flag);
    });
    // The token is kept because DeInitialize needs it to disconnect; a relay left connected would
    // emit each change twice after another Initialize.
    forwarders_.push_back({currency, token});
  }
}

void CurrencySystem::DeInitialize() {
  for (const Forwarder& f : forwarders_) f.currency->OnVisibleCurrencyUpdate.Disconnect(f.token);
  forwarders_.clear();
  BaseSystem::DeInitialize();
}

void CurrencySystem::Start() {
  // The scene is laid out for Money; only an upgraded currency needs the resize.
  if (CurrencyData::IsUpgradedActivableCurrency(_activeCurrencyType)) SendAdjustSize(_activeCurrencyType);
}

RemoteConfigurationSystem* CurrencySystem::RemoteConfiguration() { return Vantor::GetSystem(_remoteConfigurationSystem); }

void CurrencySystem::Update() {
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  // Without a remote configuration the interval is 10.
  const int32_t duration = remote ? remote->cumulativeCurrencySendDuration : 10;
  const auto now = static_cast<float>(engine::Time::GameTime());
  // With an interval of 10, a send at 10.5 allows the next one only after 20.5. The count restarts
  // from the actual send time, so late frames push later sends back.
  if (now - lastCumulativeCurrencyEventSendTime > static_cast<float>(duration)) {
    lastCumulativeCurrencyEventSendTime = now;
    CumulativeCurrencySendEvent::Create().Send();
  }
}

// The number passed here must match FromSavedValue, where 1 is Crypto, or the next start would
// restore another currency.
void CurrencySystem::TurnToCrypto() { Turn(1, CurrencyType::Money, CurrencyType::Crypto, "turn_to_crypto"); }

void CurrencySystem::TurnToThirdCurrency() {
  Turn(2, CurrencyType::Crypto, CurrencyType::ThirdCurrency, "turn_to_third_currency");
}

void CurrencySystem::TurnToFourthCurrency() {
  Turn(3, CurrencyType::ThirdCurrency, CurrencyType::FourthCurrency, "turn_to_fourth_currency");
}

void CurrencySystem::Turn(int32_t saved, CurrencyType from, CurrencyType to, const char* analyticsEvent) {
  // Sent while both active-currency fields still hold the old currency.
  CurrencyTurnStartingEvent::Create().Send();
  _activeCurrencyTypeAsSaved = saved;
  _activeCurrencyType = to;
  Analytics::Event(analyticsEvent);
  if (SaveSystem* save = Vantor::GetSystem<SaveSystem>()) save->PersistData();
  // The from value is fixed per step, whatever was active before.
  TurnActiveCurrencyEvent::Create(from, to).Send();
  SendAdjustSize(to);
  // The turn's listeners have reset the floor and the upgrades in their own saved fields: a save
  // holding the new currency with the old currency's levels would read the wrong tables.
  if (SaveSystem* save = Vantor::GetSystem<SaveSystem>()) save->PersistData();
}

// A kind without a size entry logs a warning and sends no event.
void CurrencySystem::SendAdjustSize(CurrencyType type) {
  const CurrencySizeData* size = _upgradableCurrencySizeData.Find(type);
  if (!size) {
    engine::Log::Warning("No sheet size for " + std::string(CurrencyTypeName(type)));
    return;
  }
  AdjustUpgradedCurrencySizeEvent::Create(type, size->_width, size->_height, size->_thickness).Send();
}

bool CurrencySystem::SetBalance(CurrencyType type, double amount) {
  CurrencyData* currency = GetCurrency(type);
  if (!currency) return false;
  currency->SetCurrency(amount, false);
  return true;
}

CurrencySystem& AddCurrencySystem(engine::SceneObject& systems, const EconomyData& data) {
  return systems.AddComponent<CurrencySystem>(data);
}

// A snapshot in authored order: names, keys and amounts are copied out, so later wallet changes do
// not show in it.
std::vector<CurrencyBalance> CurrencyBalances(const CurrencySystem& system) {
  std::vector<CurrencyBalance> out;
  for (const auto& c : system.Currencies())
    out.push_back({std::string(CurrencyTypeName(c->currencyType())), c->key(), c->Currency(), c->VisibleCurrency()});
  return out;
}

}  // namespace presswork
