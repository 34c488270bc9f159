#pragma once
// A press machine stands across every lane and carries one print machine per lane. It counts
// production ticks and every `frequency` ticks swings its head once; at the bottom of the swing
// it fires its press action, on which its open print machines print onto the sheets below.
// The swing is timed so that the press lands exactly on a tick boundary, when the sheets have
// finished their step: after `frequency` ticks for an odd frequency (up, then down), after
// `frequency` / 2 for an even one (down, press, up).
//
// Its level (saved under "UpgradeLevel") selects the frequency from its table; the menu's
// machine oil takes whole ticks off, never below one tick per press.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "src/economy/CurrencyType.h"
#include "src/production/MachineData.h"

namespace engine {
class Transform;
}

namespace presswork {

class BandSystem;
class MenuUpgradeSystem;
class PressMachineUpgradeButton;
class PrintMachine;
class Saver;
struct BandEnabledEvent;
struct BetterMachineOilUpgradeEvent;
struct PrintMachineUnlockedEvent;
struct RewardedSpeedOfferEnableEvent;

class PressMachine : public engine::Component {
 public:
  struct Links {
    engine::Transform* handle = nullptr;
    engine::Vector3 handleUpPos;
    engine::Vector3 handleDownPos;
    engine::Ease downEase = engine::Ease::InQuad;
    engine::Ease upEase = engine::Ease::OutQuad;
    PressMachineUpgradeButton* upgradeButton = nullptr;
    std::vector<PrintMachine*> printMachines;  // lane order; lane 4 is the gold lane
  };

  PressMachine() = default;
  explicit PressMachine(Links links) : links_(std::move(links)) {}

  // Fired at each press; the open print machines print.
  engine::Signal<> pressAction;

  // From the machines manager: the table of the active currency and this machine's index.
  void SetUpgradeData(const PressMachineData& data, int32_t machineIndex);
  void LoadUpgradeData();
  void SetLevel(int32_t dataLevel);
  int32_t GetLevelSaveValue();
  int32_t currentUpgradeLevel() const { return _currentUpgradeLevel; }
  void SetCurrentUpgradeLevel(int32_t value);
  int32_t Frequency() const { return frequency; }
  int32_t MachineIndex() const { return machineIndex; }
  const PressMachineData* Data() const { return pressMachineData; }
  const std::vector<PrintMachine*>& PrintMachines() const { return links_.printMachines; }
  PressMachineUpgradeButton* UpgradeButton() const { return links_.upgradeButton; }
  engine::Transform* Handle() const { return links_.handle; }

  // Currency switch: level 0 saved, the upgrade button cleared, every lane starts over.
  void ClearAllUpgradeSavesAndIndexes();
  void SetPrintmachineSizeChanges(float width, float height, CurrencyType currencyType);
  // Offers the next print machine of every lane that has a working band.
  void UpdatePrintMachineUnlockButtons();
  void SetPrintMachineIndexes();
  void InvokePressAction() { pressAction.Emit(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetPressAnimation();
  void PlaySinglePressAnimation();
  // Its dealings with its buttons and its print machines' unlock buttons (PressMachineButtons.cpp).
  void SetUpgradeButtonData();
  void ClearUpgradeButtonLevel();
  void OfferPrintMachine(PrintMachine& printMachine);
  void OnBandEnabled(BandEnabledEvent& e);
  void OnPrintMachineUnlocked(PrintMachineUnlockedEvent& e);
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnBetterMachineOilUpgrade(BetterMachineOilUpgradeEvent& e);
  BandSystem* Bands();
  MenuUpgradeSystem* MenuUpgrades();
  Saver* GetSaver();

  Links links_;
  const PressMachineData* pressMachineData = nullptr;
  engine::Ref<BandSystem> _bandSystem;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Ref<Saver> saver_;
  engine::Signal<>::Token tickToken_ = 0;
  int32_t previousFrequency = 0;
  int32_t counter = 0;
  float halfDuration = 0;
  int32_t _currentUpgradeLevel = 0;
  int32_t frequency = 1;
  int32_t machineIndex = 0;
};

// The look of a press machine: one look template per press machine and currency, made under the
// mesh parent. A new look replaces the previous one.
class PressMachineRenderer : public engine::Component {
 public:
  PressMachineRenderer() = default;
  explicit PressMachineRenderer(engine::Transform* meshParent) : meshParentTransform(meshParent) {}
  void SetPressMachineMesh(const engine::Template& look);
  engine::SceneObject* CurrentLook() const { return current_.Get(); }

 private:
  engine::Transform* meshParentTransform = nullptr;
  engine::Ref<engine::SceneObject> current_;
};

}  // namespace presswork
