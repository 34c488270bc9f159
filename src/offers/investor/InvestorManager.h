#pragma once
// Summons the investor now and then: after every fifth counted print-machine unlock (those of
// the first press machine do not count) or every second finished building (a warehouse site
// going under construction, a town building going into production), once the guided gold steps
// are done. The camera flies to it, it shows up on the next frame, and it stays until it is
// tapped, its time runs out or the currency turns. The counts and the summoned flag are saved;
// a summoned investor does not survive a restart.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class InvestorController;
class RemoteConfigurationSystem;
class Saver;
struct BuildConstructionProductStateEvent;
struct DisableInvestorEvent;
struct LivingTownBuildingStateChangedEvent;
struct TurnActiveCurrencyEvent;
struct UnlockMachineEvent;
namespace brimlow {
class TutorialSystem;
}

class InvestorManager : public engine::Component {
 public:
  static constexpr int32_t UNLOCK_PRINT_MACHINE_ITERATOR = 5;
  static constexpr int32_t CONTRUCT_BUILDING_ITERATOR = 2;
  static constexpr const char* enableInvestorKey = "EnableInvestorKey";
  static constexpr const char* activeBuildCountKey = "ActiveBuildCountKey";
  static constexpr const char* _unlockedPrintMachineCounrSaveKey = "UnlockedPrintMachineCounrSaveKey";

  InvestorManager(InvestorController* investor, engine::SceneObject* investorParticle, Saver* saver);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void DisableInvestor();

  bool IsSummoned() const { return summoned_; }
  bool IsInvestorShown() const { return activeInvestor; }
  int32_t PrintMachineCount() const { return printMachineCount_; }
  int32_t BuildingCount() const { return buildingCount_; }
  InvestorController* Investor() const { return investor.Get(); }

 private:
  void OnDisableInvestor(DisableInvestorEvent& e);
  void OnBuildConstruction(BuildConstructionProductStateEvent& e);
  void OnTownBuildingStateChanged(LivingTownBuildingStateChangedEvent& e);
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void CountBuilding();
  bool CanSummon();
  void Summon();
  void SwitchParticleOn();
  float DeactiveSeconds();
  // Keeps the saved values and their copies here (read once when enabled) alike.
  void Store(bool summoned, int32_t printMachines, int32_t buildings);

  engine::Ref<InvestorController> investor;
  engine::Ref<engine::SceneObject> investorParticle;
  engine::Ref<Saver> _saver;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  float timer = 0;
  bool activeInvestor = false;
  bool summoned_ = false;
  int32_t printMachineCount_ = 0;
  int32_t buildingCount_ = 0;
};

}  // namespace presswork
