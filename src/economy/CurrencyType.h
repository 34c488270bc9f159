#pragma once
// The currency kinds and the reasons attached to wallet changes. Both are stored as integers in
// save data and authored data, so the values never change.

#include <cstdint>
#include <optional>
#include <string_view>

namespace presswork {

enum class CurrencyType : int32_t {
  Money = 0,
  Gold = 1,
  Trophy = 2,
  SkipTicket = 3,
  Diamond = 4,
  Crypto = 5,
  GoldCrypto = 6,  // gold sheet kind while Crypto is active; no wallet entry
  ThirdCurrency = 7,
  ThirdGold = 8,  // gold sheet kind while ThirdCurrency is active; no wallet entry
  Population = 9,
  FourthCurrency = 10,
  FourthGold = 11,  // gold sheet kind while FourthCurrency is active; no wallet entry
};

inline constexpr int32_t kCurrencyTypeCount = 12;

// Production credits use None and send no wallet event; purchases and rewards carry their own.
enum class CurrencySenderType : int32_t {
  None = 0,
  ConstructionProduct_Earn = 1,
  ConstructionCompleted_Earn = 2,
  ConstructionUnlock_Spend = 3,
  InvestorRewarded_Earn = 4,
  MenuUpgrade_BuildTutorial_Spend = 5,
  MenuUpgrade_ExtraWorker_Spend = 6,
  MenuUpgrade_JackedWorker_Spend = 7,
  MenuUpgrade_NewShoes_Spend = 8,
  MenuUpgrade_SmartBoxes_Spend = 9,
  MenuUpgrade_StorageArea_Spend = 10,
  MenuUpgrade_SustainableMachines_Spend = 11,
  MenuUpgrade_QualityPaper_Spend = 12,
  MenuUpgrade_OfflineEarning_Spend = 13,
  MenuUpgrade_BetterMachineOil_Spend = 14,
  MenuUpgrade_ArmTweak_Spend = 15,
  OfflineEarning_Popup_Earn = 16,
  PressMachine_Unlock_Spend = 17,
  PrintMachine_Unlock_Spend = 18,
  PressMachine_Upgrade_Spend = 19,
  PrintMachine_Upgrade_Spend = 20,
  Band_Unlock_Spend = 21,
  Turn_Currency_To_Crypto = 22,
  Turn_Currency_To_Third_Currency = 23,
  Turn_Currency_To_Fourth_Currency = 24,
};

// The enumerator's name ("Money", "GoldCrypto"); "Unknown" outside the enumeration.
std::string_view CurrencyTypeName(CurrencyType type);
// The kind named exactly so, if any.
std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name);

}  // namespace presswork
