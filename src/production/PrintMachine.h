#pragma once
// One print head of a press machine, above one lane. At every press it looks straight down,
// finds the sheet under it and, when the sheet is of the kind it prints, credits its print value
// to the wallet and adds it to the sheet's amount. Its level (saved) selects the value from the
// press machine's table; the menu's arm tweak adds a share and the income offer doubles it.
//
// States: hidden (object inactive), offered (transparent: object active, component disabled,
// no label) and open (component enabled, prints).

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/MeshRenderer.h"
#include "src/economy/CurrencyType.h"
#include "src/production/MachineData.h"

namespace presswork {

class CurrencySystem;
class MachineSystem;
class MenuUpgradeSystem;
class PressMachine;
class PrintMachineRenderer;
class PrintMachineUnlockButton;
class PrintMachineUpgradeButton;
class PrintStamp;
class Saver;
struct ArmTweakUpgradeEvent;
struct IncomeOfferMultiplierChangeEvent;

class PrintMachine : public engine::Component {
 public:
  // Sheets sit on this physics layer; the print ray sees nothing else.
  static constexpr uint32_t MONEYPAPER_LAYERMASK = 128;
  static constexpr float kRayLength = 3;

  struct Links {
    engine::TextMesh* text = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::ParticleSystem* upgradeParticle = nullptr;
    engine::SceneObject* incomeOfferParticle = nullptr;
    PrintMachineUnlockButton* unlockButton = nullptr;  // none on the first lane
    PrintMachineUpgradeButton* upgradeButton = nullptr;
    PrintMachineRenderer* renderer = nullptr;
    PrintStamp* stamp = nullptr;  // struck at every print
  };

  PrintMachine() = default;
  PrintMachine(CurrencyType currencyType, int32_t armIndex, const Links& links);

  // From the press machine: the lane's table, then the saved level.
  void SetUpgradeData(const PrintMachineData& data);
  void SetLevel(int32_t dataLevel, bool withAnimation);
  // Runs at each press of the press machine while enabled.
  void TryPrint();

  // The value credited by one print (with the arm tweak and the income offer).
  float PrintValue();
  float currentPrintValueWithIncreaseAmount() { return currentPrintValue + IncreaseAmount(); }
  float IncreaseAmount();
  float CurrentPrintValue() const { return currentPrintValue; }
  // Gold for the gold-lane machine, else the active currency.
  CurrencyType GetCurrencyType();
  bool IsActive() const { return isActive; }
  int32_t ArmIndex() const { return armIndex; }
  int32_t Level() const { return level; }
  bool IsGoldMachine() const { return currencyType == CurrencyType::Gold; }
  const PrintMachineData* Data() const { return printMachineData; }

  void OpenMachine();
  void SetTransparent();
  // Currency switch: the lane starts over at level 0.
  void TurnActiveCurrency();
  void SetActiveCurrencySizes(float width, float height, int32_t index, CurrencyType currencyType);

  // The press machine it hangs under.
  PressMachine* PressMachineOf() { return GetPressMachine(); }
  PrintMachineUnlockButton* UnlockButton() const { return links_.unlockButton; }
  PrintMachineUpgradeButton* UpgradeButton() const { return links_.upgradeButton; }
  PrintMachineRenderer* Renderer() const { return links_.renderer; }
  engine::TextMesh* Label() const { return links_.text; }
  // The label animation's shape (a curve returning to 0 makes a pulse).
  void SetUpgradeAnimationEase(std::shared_ptr<const engine::AnimationCurve> curve) { upgradeAnimationEase = std::move(curve); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshLabel();
  // Its dealings with its unlock and upgrade buttons (PrintMachineButtons.cpp).
  void SetButtonsData();
  void ShowUpgradeButton(bool shown);
  void ClearButtonsForNewCurrency();
  void SetButtonsLocalX(float x);
  static void SetLocalX(engine::Transform& t, float x);
  void AnimateLevelChange(bool withAnimation);
  void OnArmTweakUpgrade(ArmTweakUpgradeEvent& e);
  void OnIncomeOfferMultiplierChange(IncomeOfferMultiplierChangeEvent& e);
  PressMachine* GetPressMachine();
  CurrencySystem* Currencies();
  MachineSystem* Machines();
  MenuUpgradeSystem* MenuUpgrades();
  Saver* GetSaver();

  CurrencyType currencyType = CurrencyType::Money;  // authored: Gold marks the gold lane
  Links links_;
  const PrintMachineData* printMachineData = nullptr;
  std::shared_ptr<const engine::AnimationCurve> upgradeAnimationEase;
  engine::Ref<PressMachine> pressMachine_;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Ref<Saver> saver_;
  int32_t level = 0;
  int32_t armIndex = 0;  // authored: the lane
  float currentPrintValue = 0;
  bool isActive = false;
  engine::Signal<>::Token pressToken_ = 0;
};

}  // namespace presswork
