#pragma once
// The saved progress of the game's guided first session: one flag per step, false until the step
// is done (the names say "show", but true means done) and never cleared. The money line is press
// machine, print machine, band; the meta layer is warehouse (or the town's worker area) and
// build. Other systems read the flags to keep their pop-ups and offers back until the steps are
// done.
//
// Players who progressed past the money line before the flags existed are never shown it: when
// the system is enabled after loading, a floor with a press machine, a print machine and more
// than one band completes the three money-line steps.

#include "engine/core/Object.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class BandSystem;
class MachineSystem;
struct BandUnlockEvent;
struct PrintMachineUpgradeEvent;
struct UnlockMachineEvent;

// Apart from the framework's hand-tutorial finder, which shares the simple name.
namespace brimlow {

class TutorialSystem : public BaseSystem<TutorialSystem> {
 public:
  bool GetCompletedMoneyTutorial() const {
    return showPressMachineTutorial && showPrintMachineTutorial && showBandTutorial;
  }
  bool GetCompletedGoldTutorial() const { return showWarehouseTutorial && showBuildTutorial; }

  void CompletedPressMachineTutorial() { showPressMachineTutorial = true; }
  void CompletedPrintMachineTutorial() { showPrintMachineTutorial = true; }
  void CompletedBandTutorial() { showBandTutorial = true; }
  void StartedGoldTutorial() { startGoldTutorial = true; }
  void CompletedWarehouseTutorial() { showWarehouseTutorial = true; }
  void CompletedBuildTutorial() { showBuildTutorial = true; }
  void CompleteEarningBuildingShow() { _earningBuildingShowed = true; }

  bool ShowPressMachineTutorial() const { return showPressMachineTutorial; }
  bool ShowPrintMachineTutorial() const { return showPrintMachineTutorial; }
  bool ShowBandTutorial() const { return showBandTutorial; }
  bool ShowWarehouseTutorial() const { return showWarehouseTutorial; }
  bool ShowBuildTutorial() const { return showBuildTutorial; }
  bool StartGoldTutorial() const { return startGoldTutorial; }
  bool EarningBuildingShowed() const { return _earningBuildingShowed; }

  // The guiding hand completes the money-line steps as the player buys, by its own rules. While
  // none is on screen (a floor without the interface), the purchases complete them here, so the
  // buttons' gates still open in order.
  void AddGuidingHand() { ++guidingHands; }
  void RemoveGuidingHand() {
    if (guidingHands > 0) --guidingHands;
  }
  bool IsGuidedByHand() const { return guidingHands > 0; }

  void Initialize() override;
  void DeInitialize() override;
  // The start rule.
  void OnEnable() override;
  void VisitSavedFields(SavedFieldVisitor& v) override;

 private:
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnPrintMachineUpgrade(PrintMachineUpgradeEvent& e);
  void OnBandUnlock(BandUnlockEvent& e);
  MachineSystem* Machines();
  BandSystem* Bands();

  bool showPressMachineTutorial = false;
  bool showPrintMachineTutorial = false;
  bool showBandTutorial = false;
  bool showWarehouseTutorial = false;
  bool showBuildTutorial = false;
  bool startGoldTutorial = false;
  bool _earningBuildingShowed = false;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<BandSystem> _bandSystem;
  int guidingHands = 0;
};

}  // namespace brimlow
}  // namespace presswork
