#pragma once
// The wallet: every wallet currency, found by key or kind, the lifetime earn/spend totals of
// Money, Gold and Trophy, and the active currency, the one the production line prints. The
// active currency only moves forward, Money -> Crypto -> ThirdCurrency -> FourthCurrency; every
// step saves at once and tells the listeners to reset and resize.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/EconomyData.h"
#include "src/framework/systems/BaseSystem.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class RemoteConfigurationSystem;

class CurrencySystem : public BaseSystem<CurrencySystem> {
 public:
  CurrencySystem() = default;
  explicit CurrencySystem(const EconomyData& data);

  // Lookups. None for a key not in the wallet and for the gold sheet kinds.
  CurrencyData* GetCurrency(std::string_view key) const;
  CurrencyData* GetCurrency(CurrencyType type) const;
  CurrencyData* GetMoneyCurrency() const { return GetCurrency(CurrencyType::Money); }
  CurrencyData* GetGoldCurrency() const { return GetCurrency(CurrencyType::Gold); }
  CurrencyData* GetTrophyCurrency() const { return GetCurrency(CurrencyType::Trophy); }
  CurrencyData* GetSkipTicketCurrency() const { return GetCurrency(CurrencyType::SkipTicket); }
  CurrencyData* GetDiamondCurrency() const { return GetCurrency(CurrencyType::Diamond); }
  CurrencyData* GetCryptoCurrency() const { return GetCurrency(CurrencyType::Crypto); }
  CurrencyData* GetThirdCurrency() const { return GetCurrency(CurrencyType::ThirdCurrency); }
  CurrencyData* GetFourthCurrency() const { return GetCurrency(CurrencyType::FourthCurrency); }
  CurrencyData* GetPopulationCurrency() const { return GetCurrency(CurrencyType::Population); }
  const std::vector<std::unique_ptr<CurrencyData>>& Currencies() const { return currencyScriptables; }
  const CommonData& GetCommonData() const { return *commonData_; }
  const UpgradableCurrencySizeData& SizeData() const { return _upgradableCurrencySizeData; }

  CurrencyType ActiveCurrencyType() const { return _activeCurrencyType; }
  CurrencyData* ActiveCurrencyData() const { return GetCurrency(_activeCurrencyType); }
  // Sheet height of the active currency and of Money (0 without an entry).
  float Height() const;
  float MoneyHeight() const;
  CurrencyType GetCurrencyTypeFromSavedValue() const { return FromSavedValue(_activeCurrencyTypeAsSaved); }

  // Only Money, Gold and Trophy are tracked: a negative value adds to the spend total, any other
  // to the earn total.
  void AddCumulativeCurrency(CurrencyType type, double value);

  void TurnToCrypto();
  void TurnToThirdCurrency();
  void TurnToFourthCurrency();

  // Debug grant: sets a balance outright, reported as an instant visible change, with no wallet
  // event and no cumulative total. False for a kind not in the wallet.
  bool SetBalance(CurrencyType type, double amount);

  // Visible changes of whichever currency is active.
  engine::Signal<double, bool> OnActiveCurrencyVisibleUpdate;

  double CumulativeEarnMoney = 0;
  double CumulativeSpendMoney = 0;
  double CumulativeEarnGold = 0;
  double CumulativeSpendGold = 0;
  double CumulativeEarnTrophy = 0;
  double CumulativeSpendTrophy = 0;

  static CurrencyType FromSavedValue(int32_t saved);

  void Initialize() override;
  void DeInitialize() override;
  void Start() override;
  void Update() override;
  void VisitSavedFields(SavedFieldVisitor& v) override {
    v.Field("Vantor.CurrencySystem.CumulativeEarningMoney", CumulativeEarnMoney);
    v.Field("Vantor.CurrencySystem.CumulativeSpendMoney", CumulativeSpendMoney);
    v.Field("Vantor.CurrencySystem.CumulativeEarningGold", CumulativeEarnGold);
    v.Field("Vantor.CurrencySystem.CumulativeSpendGold", CumulativeSpendGold);
    v.Field("Vantor.CurrencySystem.CumulativeEarningTrophy", CumulativeEarnTrophy);
    v.Field("Vantor.CurrencySystem.CumulativeSpendTrophy", CumulativeSpendTrophy);
    v.Field("Vantor.CurrencySystem.ActiveCurrencyType", _activeCurrencyTypeAsSaved);
  }

 private:
  void Turn(int32_t saved, CurrencyType from, CurrencyType to, const char* analyticsEvent);
  void SendAdjustSize(CurrencyType type);
  RemoteConfigurationSystem* RemoteConfiguration();

  std::vector<std::unique_ptr<CurrencyData>> currencyScriptables;  // authored
  UpgradableCurrencySizeData _upgradableCurrencySizeData;           // authored
  std::shared_ptr<const CommonData> commonData_ = std::make_shared<CommonData>();
  int32_t _activeCurrencyTypeAsSaved = 0;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  float lastCumulativeCurrencyEventSendTime = 0;
  CurrencyType _activeCurrencyType = CurrencyType::Money;
  // The wallet entry of each kind, filled at construction: lookups by kind cost an index.
  CurrencyData* byType_[kCurrencyTypeCount] = {};
  struct Forwarder {
    CurrencyData* currency = nullptr;
    engine::Signal<double, bool>::Token token = 0;
  };
  std::vector<Forwarder> forwarders_;
};

// Adds the wallet to the start-up scene's systems object.
CurrencySystem& AddCurrencySystem(engine::SceneObject& systems, const EconomyData& data);

// Every wallet currency's balance, for the automation state.
struct CurrencyBalance {
  std::string name;  // the kind's name ("Money", "Crypto")
  std::string key;   // the wallet key ("GOLD")
  double real = 0;
  double visible = 0;
};
std::vector<CurrencyBalance> CurrencyBalances(const CurrencySystem& system);

}  // namespace presswork
