/*
 * Walks one list of records, each pairing a press machine with its optional unlock button and its
 * tables per currency, to set up the floor and to reset it. Tables go out in Awake and looks in
 * Start; a currency turn clears every machine's progress first, then repeats both steps for the
 * new currency and announces the reset. Size changes of the printed currency are passed on to the
 * press machines and the slice machine.
 */
#include "src/production/MachinesManager.h"

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/production/MachineEvents.h"
#include "src/production/PressMachine.h"
#include "src/production/SliceMachine.h"

namespace presswork {

// The result is null when the record has no table for that currency; callers must check it.
const PressMachineData* MachineUnlockData::GetPressMachineUpgradeData(CurrencyType active) const {
  switch (active) {
    case CurrencyType::Crypto: return _pressMachineUpgradeDataCrypto;
    case CurrencyType::ThirdCurrency: return _pressMachineUpgradeDataThirdCurrency;
    case CurrencyType::FourthCurrency: return _pressMachineUpgradeDataFourthCurrency;
    default: return pressMachineUpgradeData;
  }
}

CurrencyType MachinesManager::ActiveCurrency() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  return _currencySystem ? _currencySystem->ActiveCurrencyType() : CurrencyType::Money;
}

void MachinesManager::Awake() { SetUpgradeDataToPressMachines(); }

void MachinesManager::Start() { SetMachineRenderers(ActiveCurrency()); }

void MachinesManager::OnEnable() {
  EventManager::RegisterHandler(this, &MachinesManager::OnTurnActiveCurrency);
  EventManager::RegisterHandler(this, &MachinesManager::OnAdjustUpgradedCurrencySize);
}

void MachinesManager::OnDisable() {
  EventManager::UnregisterHandler(this, &MachinesManager::OnTurnActiveCurrency);
  EventManager::UnregisterHandler(this, &MachinesManager::OnAdjustUpgradedCurrencySize);
}

void MachinesManager::SetUpgradeDataToPressMachines() {
  const CurrencyType active = ActiveCurrency();
  for (size_t i = 0; i < unlockDatas.size(); ++i) {
    const MachineUnlockData& record = unlockDatas[i];
    const PressMachineData* data = record.GetPressMachineUpgradeData(active);
    // A record without a machine or table is logged and skipped, button included, while the rest
    // still get theirs.
    if (!record.pressMachine || !data) {
      engine::Log::Error("Press machine " + std::to_string(i) + " has no table for " +
                         std::string(CurrencyTypeName(active)));
      continue;
    }
    // The position in unlockDatas becomes the machine's index, so reordering that list renumbers
    // the machines.
    record.pressMachine->SetUpgradeData(*data, static_cast<int32_t>(i));
    if (record.pressMachineUnlockButton) SetUnlockData(*record.pressMachineUnlockButton, record, static_cast<int32_t>(i));
  }
}

void MachinesManager::SetMachineRenderers(CurrencyType type) {
  // Without render data the machines keep the looks they have.
  if (!_renderData) return;
  auto it = _renderData->_pressMachineRendererDictionary.find(type);
  if (it == _renderData->_pressMachineRendererDictionary.end()) {
    engine::Log::Error("No press machine looks for " + std::string(CurrencyTypeName(type)));
    return;
  }
  // Stops at the shorter list: with 15 renderers and 12 looks, the last three stay unchanged.
  for (size_t i = 0; i < _pressMachineRenderers.size() && i < it->second.size(); ++i)
    if (_pressMachineRenderers[i]) _pressMachineRenderers[i]->SetPressMachineMesh(it->second[i]);
}

void MachinesManager::OnTurnActiveCurrency(TurnActiveCurrencyEvent& e) {
  for (const MachineUnlockData& record : unlockDatas) {
    if (!record.pressMachine) continue;
    record.pressMachine->GetSceneObject().SetActive(false);
    if (record.pressMachineUnlockButton) ClearUnlockState(*record.pressMachineUnlockButton);
    // Old levels are cleared before the new tables go out below, so progress bought in the
    // previous currency doesn't carry over to the new prices.
    record.pressMachine->ClearAllUpgradeSavesAndIndexes();
  }
  // Takes the currency from CurrencySystem, not from the event, so that system must already report
  // e.ToCurrency when this handler runs; otherwise tables and looks would differ.
  SetUpgradeDataToPressMachines();
  SetMachineRenderers(e.ToCurrency);
  // Sent last, so listeners find the machines already cleared and holding their new tables.
  MachinesActivenessAndUpgradesChangedEvent::Create().Send();
}

void MachinesManager::OnAdjustUpgradedCurrencySize(AdjustUpgradedCurrencySizeEvent& e) {
  for (const MachineUnlockData& record : unlockDatas)
    if (record.pressMachine) record.pressMachine->SetPrintmachineSizeChanges(e.WidthLength, e.HeightLength, e.CurrencyType);
  // The slice machine needs only the width; height and currency type go to the press machines
  // alone.
  if (_sliceMachine) _sliceMachine->AdjustCurrencySize(e.WidthLength);
}

}  // namespace presswork
