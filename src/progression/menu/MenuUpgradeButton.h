#pragma once
// One entry of the upgrade menu: shows an upgrade's level as a progress bar, its next price on
// the buy button in one of three states, and buys the next level with the entry's own currency
// and reason, or grants it when a rewarded advert is watched. Level, price and value rules are
// the menu upgrade system's; each upgrade type has its own subclass (MenuUpgradeButtons.h) that
// picks its table, its currency and what follows a raised level.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"
#include "src/progression/MenuUpgradeTables.h"
#include "src/progression/MenuUpgradeType.h"

namespace presswork {

class CurrencyData;
class CurrencySystem;
class MenuUpgradeBuyButton;
class MenuUpgradeProgressBar;
class MenuUpgradeSystem;

enum class MenuUpgradeButtonType : int32_t { Money = 0, Gold = 1 };
enum class MenuUpgradeBuyButtonStatusType : int32_t {
  ActiveBuyButton = 0,
  DeactiveBuyButton = 1,
  MaximumBuyButton = 2,
};

// The rewarded request's sender name of an entry: "menuupgrade_active currency" for the money
// tab, "menuupgrade_gold" for the gold tab, "menuupgrade_" for any other value.
inline constexpr const char* kMenuUpgradeSenderPrefix = "menuupgrade_";
inline constexpr const char* kMenuUpgradeMoneySenderName = "menuupgrade_active currency";
inline constexpr const char* kMenuUpgradeGoldSenderName = "menuupgrade_gold";
const char* MenuUpgradeSenderName(MenuUpgradeButtonType type);

// The authored look and texts of an entry.
struct MenuUpgradeButtonLook {
  std::string menuSprite;
  std::string infoString;            // the gain's format ("+{0}%")
  std::string titleString;
  std::string progressBarSubString;  // the value's format ("{0}%")
};

class MenuUpgradeButton : public engine::Component {
 public:
  MenuUpgradeButton() = default;
  MenuUpgradeButton(MenuUpgradeType type, MenuUpgradeButtonType buttonType, MenuUpgradeButtonLook look,
                    MenuUpgradeButtonData table = {});

  MenuUpgradeType Type() const { return menuUpgradeType; }
  MenuUpgradeButtonType ButtonType() const { return menuUpgradeButtonType; }
  const MenuUpgradeButtonLook& Look() const { return look_; }
  bool IsMaximum() const { return maximumUpdateButton; }

  // The entry's table: the menu upgrade system's for the active currency in every subclass but
  // StorageArea's, the authored one in the base.
  virtual const MenuUpgradeButtonData& _menuUpgradeButtonData() { return table_; }
  // What follows a raised level.
  virtual void SendActionEvent() {}
  // The balance the entry is paid from.
  virtual double GetCurrency();
  // Pays (a negative amount) from the entry's currency with its reason.
  virtual void AddCurrency(float /*value*/) {}
  // The wallet entry whose balance GetCurrency reads; its icon is the buy button's.
  virtual CurrencyData* PaymentCurrency();

  // The stored level (after the menu upgrade system's clamp); -1 for a type without a level.
  int32_t GetButtonIndex();
  int32_t totalUpgradeCount();
  // The next level's price; 0 at the maximum.
  float GetBuyButtonValue();
  float GetEarnUpgradeButtonValue();
  // The price is not 0 and the balance covers it.
  bool AvailableBuyButton();
  // No next level: the count is the level + 1 (and a type without a level never has one).
  bool AtMaximum();

  // The paid purchase of the active buy button.
  void ClickBuyButton();
  // The rewarded buy button: asks for an advert whose completion grants the next level.
  void ClickRewardedButton();
  // Shows the rewarded buy button after the delay plus the remote delay.
  void EnableRewardedButton(float delay);
  void DisableRewardedButton();
  bool IsRewardedButtonShown() const;

  // Copies the entry's texts and icon into its progress bar.
  void CreateButton();

  void OnEnable() override;
  void Update() override;

 protected:
  MenuUpgradeSystem* GetMenuUpgradeSystem();
  CurrencySystem* GetCurrencySystem();
  CurrencyData* GoldCurrency();

 private:
  void CheckButton();
  void ShowPrice();
  void RefreshProgressBar();
  void MarkMaximum();
  // Raises the level and shows what follows; the shared tail of both purchases.
  void RaiseLevel();
  MenuUpgradeBuyButton* BuyButton();
  MenuUpgradeProgressBar* ProgressBar();

  MenuUpgradeType menuUpgradeType = MenuUpgradeType::Blank;                  // authored
  MenuUpgradeButtonLook look_;                                               // authored
  MenuUpgradeButtonData table_;                                              // authored, base only
  MenuUpgradeButtonType menuUpgradeButtonType = MenuUpgradeButtonType::Money;  // authored
  bool maximumUpdateButton = false;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MenuUpgradeBuyButton> buyButton_;
  engine::Ref<MenuUpgradeProgressBar> progressBar_;
};

}  // namespace presswork
