#pragma once
// Ties the press machines to their tables: each press machine gets the table of the active
// currency and its look; on a currency turn every press machine is hidden, un-leveled and given
// the new currency's table, and the unlock buttons offer them again.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "src/economy/CurrencyType.h"
#include "src/production/MachineData.h"

namespace presswork {

class CurrencySystem;
class PressMachine;
class PressMachineRenderer;
class PressMachineUnlockButton;
class SliceMachine;
struct AdjustUpgradedCurrencySizeEvent;
struct TurnActiveCurrencyEvent;

struct MachineUnlockData {
  PressMachine* pressMachine = nullptr;
  PressMachineUnlockButton* pressMachineUnlockButton = nullptr;  // none for a machine open from the start
  const PressMachineData* pressMachineUpgradeData = nullptr;     // while Money is active
  const PressMachineData* _pressMachineUpgradeDataCrypto = nullptr;
  const PressMachineData* _pressMachineUpgradeDataThirdCurrency = nullptr;
  const PressMachineData* _pressMachineUpgradeDataFourthCurrency = nullptr;

  const PressMachineData* GetPressMachineUpgradeData(CurrencyType active) const;
};

// The press machines' looks: per currency one look template per press machine.
struct PressMachineRenderData {
  std::map<CurrencyType, std::vector<engine::Template>> _pressMachineRendererDictionary;
};

class MachinesManager : public engine::Component {
 public:
  // Hands out the tables before the machines and buttons of the floor wake.
  static constexpr int kExecutionPriority = -5;

  MachinesManager() = default;
  MachinesManager(std::vector<MachineUnlockData> unlockDatas, const PressMachineRenderData* renderData,
                  std::vector<PressMachineRenderer*> renderers, SliceMachine* sliceMachine)
      : unlockDatas(std::move(unlockDatas)),
        _renderData(renderData),
        _pressMachineRenderers(std::move(renderers)),
        _sliceMachine(sliceMachine) {}

  void SetUpgradeDataToPressMachines();
  void SetMachineRenderers(CurrencyType currencyType);
  const std::vector<MachineUnlockData>& UnlockDatas() const { return unlockDatas; }
  SliceMachine* GetSliceMachine() const { return _sliceMachine; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void OnAdjustUpgradedCurrencySize(AdjustUpgradedCurrencySizeEvent& e);
  CurrencyType ActiveCurrency();
  // Its dealings with the press machines' unlock buttons (MachinesManagerButtons.cpp).
  void SetUnlockData(PressMachineUnlockButton& button, const MachineUnlockData& record, int32_t index);
  static void ClearUnlockState(PressMachineUnlockButton& button);

  std::vector<MachineUnlockData> unlockDatas;
  const PressMachineRenderData* _renderData = nullptr;
  std::vector<PressMachineRenderer*> _pressMachineRenderers;
  SliceMachine* _sliceMachine = nullptr;
  engine::Ref<CurrencySystem> _currencySystem;
};

}  // namespace presswork
