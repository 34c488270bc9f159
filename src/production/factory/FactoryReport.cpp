/*
 * Takes the snapshot of the running floor. ReportFactory looks up the object named Factory and its
 * MachinesManager, then reads the overall band figures from the BandSystem, the bands from the
 * BandManager under Bands, and the press machines from the unlock records. The two Report helpers
 * turn one band or one print machine into its entry.
 */
#include "src/production/factory/FactoryReport.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "src/production/BandSystem.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/production/pallets/Palette.h"
#include "src/production/pallets/PalettesManager.h"
#include "src/production/sheets/PaperSpawner.h"

namespace presswork {

namespace {

BandReport Report(Band& band) {
  BandReport r;
  r.working = band.GetSceneObject().ActiveInHierarchy();
  // A hidden band keeps its sheet count at 0, while the pallets below are counted either way.
  if (r.working)
    if (const BasePrintableCurrencyPaperSpawner* spawner = band.CurrentSpawner())
      r.sheets = static_cast<int32_t>(spawner->SheetCount());
  if (const PalettesManager* pallets = band.GetPalettesManager()) {
    r.pallets = static_cast<int32_t>(pallets->Palettes().size());
    for (const Palette* p : pallets->Palettes()) r.palletSheets += static_cast<int32_t>(p->Sheets().size());
  }
  return r;
}

PrintMachineReport Report(PrintMachine& print) {
  PrintMachineReport r;
  // Visibility is tested first, so an open machine that is inactive in the scene reads as hidden.
  r.state = !print.GetSceneObject().ActiveInHierarchy() ? "hidden" : print.IsActive() ? "open" : "offered";
  r.level = print.Level();
  r.printValue = print.PrintValue();
  return r;
}

}  // namespace

FactoryReport ReportFactory() {
  FactoryReport report;
  engine::SceneObject* factory = engine::FindSceneObject("Factory");
  MachinesManager* machines = factory ? factory->GetComponent<MachinesManager>() : nullptr;
  // present is still false here, and the other fields keep their defaults.
  if (!machines) return report;
  report.present = true;
  if (BandSystem* bands = Vantor::FindSystem<BandSystem>()) {
    report.bandCount = bands->MoneyRollCount;
    report.spawnValue = bands->MoneySpawnValue;
    report.tickSeconds = bands->CurrentMoneyFlowDuration();
  }
  if (engine::Transform* bands = factory->GetTransform().Find("Bands"))
    if (BandManager* manager = bands->GetSceneObject().GetComponent<BandManager>())
      for (Band* band : manager->Bands())
        if (band) report.bands.push_back(Report(*band));
  for (const MachineUnlockData& record : machines->UnlockDatas()) {
    PressMachine* press = record.pressMachine;
    // A record without a machine adds no entry, so the entries after it move up by one.
    if (!press) continue;
    PressMachineReport r;
    // Reads the machine's own switch, so a hidden parent does not make it count as locked.
    r.unlocked = press->GetSceneObject().ActiveSelf();
    r.level = press->currentUpgradeLevel();
    r.frequency = press->Frequency();
    for (PrintMachine* print : press->PrintMachines())
      if (print) r.printMachines.push_back(Report(*print));
    report.pressMachines.push_back(std::move(r));
  }
  return report;
}

}  // namespace presswork
