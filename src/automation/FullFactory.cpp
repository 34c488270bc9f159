/*
 * Gathers the objects that own bands, upgrades, money and machines, then opens the floor through
 * them in one synchronous call. Bands come first, then each machine record: its unlock buttons,
 * its press machine, and last the print machines under it. No frame is run in between, so the
 * caller sees the result once the engine runs its next frames.
 */
#include "src/automation/FullFactory.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/BandSystem.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork::automation {

bool OpenFullFactory() {
  auto* bands = Vantor::GetSystem<BandSystem>();
  auto* menu = Vantor::GetSystem<MenuUpgradeSystem>();
  auto* wallet = Vantor::GetSystem<CurrencySystem>();
  engine::SceneObject* factory = engine::FindSceneObject("Factory");
  engine::Transform* bandsRoot = factory ? factory->GetTransform().Find("Bands") : nullptr;
  auto* bandManager = bandsRoot ? bandsRoot->GetSceneObject().GetComponent<BandManager>() : nullptr;
  auto* machines = factory ? factory->GetComponent<MachinesManager>() : nullptr;
  // Everything is looked up before anything is changed, so a false return leaves the balance, the
  // upgrades and the floor untouched, and the caller can simply try again later.
  if (!bands || !menu || !wallet || !bandManager || !machines) {
    engine::Log::Warning("Full factory: the factory is not up yet");
    return false;
  }
  bands->MoneyRollCount = kMachineLaneCount;
  wallet->SetBalance(CurrencyType::Money, 1e30);
  menu->BuyUpgrade(MenuUpgradeType::QualityPaper);
  // Each band is opened by its neighbour's unlock button, as a purchase would: that also puts
  // away the locked-lane cover over the next lane.
  for (Band* band : bandManager->Bands()) {
    band->GetSceneObject().SetActive(true);
    if (BandUnlockButton* unlock = band->GetBandUnlockButton()) unlock->Unlock();
  }
  // A record may come without an unlock button, but its pressMachine must be set.
  for (const MachineUnlockData& record : machines->UnlockDatas()) {
    // Bought through their unlock buttons, which put themselves away as a purchase does.
    if (record.pressMachineUnlockButton) record.pressMachineUnlockButton->Unlock();
    for (PrintMachine* print : record.pressMachine->PrintMachines())
      if (PrintMachineUnlockButton* unlock = print->UnlockButton()) unlock->Unlock();
    record.pressMachine->GetSceneObject().SetActive(true);
    record.pressMachine->SetLevel(2);
    for (PrintMachine* print : record.pressMachine->PrintMachines()) {
      // This runs for each print machine, including one without an unlock button, which the loop
      // above passes over.
      print->OpenMachine();
      print->SetLevel(5, false);
    }
  }
  return true;
}

}  // namespace presswork::automation
