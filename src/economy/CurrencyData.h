#pragma once
// One wallet currency: its authored look and start balance, and its balance, which lives only in
// the save system under "Vantor.Currency." + key. A change has two faces: the real balance is
// written at once, the visible change goes to the listeners (at once, or through the panel's
// flying icons, which raise it when they land).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "src/economy/CommonData.h"
#include "src/economy/CurrencyType.h"
#include "src/framework/save/SaveData.h"

namespace presswork {

class CurrencySystem;
class SaveSystem;

// The wallet keys. Money is stored under "GOLD" and Gold under "GOLDBAR".
namespace VantorConstants {
inline constexpr const char* CURRENCY_MONEY_KEY = "GOLD";
inline constexpr const char* CURRENCY_GOLD_KEY = "GOLDBAR";
inline constexpr const char* CURRENCY_TROPHY_KEY = "TROPHY";
inline constexpr const char* CURRENCY_SKIP_TICKET_KEY = "SKIP_TICKET";
inline constexpr const char* CURRENCY_DIAMOND = "DIAMOND";
inline constexpr const char* CURRENCY_CRYPTO = "CRYPTO";
inline constexpr const char* CURRENCY_THIRD = "THIRD_CURRENCY";
inline constexpr const char* CURRENCY_FOURTH = "FOURTH_CURRENCY";
inline constexpr const char* CURRENCY_POPULATION = "POPULATION";
}  // namespace VantorConstants

// The wallet key of a wallet kind; null for the gold sheet kinds.
const char* WalletKeyOf(CurrencyType type);

// The authored part of a currency.
struct CurrencyAsset {
  std::string key;
  CurrencyType currencyType = CurrencyType::Money;
  std::string icon;   // sprite name
  std::string sound;  // sound asset name
  bool willAbbrivate = true;
  bool willFormat = true;      // when not abbreviated: "N0" if true, "#" if false
  std::string specialFormat;  // optional, "{0}" stands for the shown number
  bool willTrackFlow = true;
};

class CurrencyData {
 public:
  using FlowCallback = std::function<void(double change, engine::Vector3 senderPos, std::function<void()> onComplete)>;

  CurrencyData(CurrencyAsset asset, std::shared_ptr<const CommonData> commonData, CurrencySystem* system = nullptr);

  // Authored.
  const std::string& key() const { return asset_.key; }
  CurrencyType currencyType() const { return asset_.currencyType; }
  const CurrencyAsset& Asset() const { return asset_; }
  const CommonData* commonData() const { return commonData_.get(); }
  const std::string& SaveKey() const { return saveKey_; }

  // Classification.
  static bool IsPremiumCurrency(CurrencyType type);
  static bool IsActivableCUrrency(CurrencyType type);
  static bool IsUpgradedActivableCurrency(CurrencyType type);
  static CurrencyType GetGoldOfActivableCurrency(CurrencyType type);

  // The saved balance, or the start balance while nothing was written. A saved value that is
  // not a finite, non-negative number is mended in the save (and logged) on first read.
  double Currency() const;
  // Stores the value as a sane balance (NaN and negatives as 0).
  void SetCurrencyValue(double value);
  // The start balance of the kind; -1 for kinds without one.
  double startCurrency() const;

  // Writes the balance, then reports amount - old to the visible listeners.
  double SetCurrency(double amount, bool isAnimated);
  // Writes the balance, then hands amount - old to the flow callback; the visible change
  // follows when the flow raises it. Without a flow callback it is shown at once.
  double SetCurrency(double amount, engine::Vector3 senderPos, std::function<void()> onComplete);

  // Credits (or, negative, spends) amount; never checks the balance: callers do.
  double AddCurrency(double amount, CurrencySenderType senderType);
  double AddCurrency(double amount, CurrencySenderType senderType, engine::Vector3 senderPos,
                     std::function<void()> onComplete);

  // Calls the visible listeners with a change, as a landed flow does.
  void RaiseVisibleCurrencyUpdate(double change, bool isAnimated);
  // The balance as the visible changes have shown it so far: the real balance when first read,
  // plus every visible change since.
  double VisibleCurrency() const;

  engine::Signal<double, bool> OnVisibleCurrencyUpdate;
  FlowCallback OnCurrencyUpdateFlow;

 private:
  SaveSystem* Save() const;
  double BeginChange(double amount, CurrencySenderType senderType);

  CurrencyAsset asset_;
  std::shared_ptr<const CommonData> commonData_;
  CurrencySystem* system_;
  std::string saveKey_;
  // The balance is read several times for every sheet printed: found once, not searched for.
  mutable SaveValueHandle balance_;
  mutable engine::Ref<SaveSystem> saveSystem_;
  mutable double _startCurrency = -1;
  mutable double visibleCurrency_ = 0;
  mutable bool visibleKnown_ = false;
};

}  // namespace presswork
