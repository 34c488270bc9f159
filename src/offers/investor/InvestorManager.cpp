/*
 * Counts opened print machines and finished buildings and summons the investor when either count
 * reaches its threshold. Summon sets the saved flag and fills the timer, and the next Update
 * activates the investor's object, whose OnEnable then prepares the offer. DisableInvestorEvent
 * closes the circle: it clears the flag, the timer and activeInvestor and deactivates the object.
 * State changes that must survive a session go through Store, which keeps the members and the
 * saved values equal.
 */
#include "src/offers/investor/InvestorManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "src/camera/CameraEvents.h"
#include "src/economy/CurrencyEvents.h"
#include "src/framework/save/Saver.h"
#include "src/offers/investor/InvestorController.h"
#include "src/offers/investor/InvestorEvents.h"
#include "src/production/MachineEvents.h"
#include "src/progression/TutorialSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/town/TownEvents.h"
#include "src/tutorial/MetaTutorialEvents.h"

namespace presswork {

namespace {
constexpr int kParticleBurst = 40;
}

InvestorManager::InvestorManager(InvestorController* investor, engine::SceneObject* investorParticle, Saver* saver)
    : investor(investor), investorParticle(investorParticle), _saver(saver) {}

// Takes all three values together, so a caller that changes one passes the current members for the
// others. Without a saver the members still change, for this session only.
void InvestorManager::Store(bool summoned, int32_t printMachines, int32_t buildings) {
  summoned_ = summoned;
  printMachineCount_ = printMachines;
  buildingCount_ = buildings;
  if (Saver* saver = _saver.Get()) {
    saver->SetValue<bool>(enableInvestorKey, summoned);
    saver->SetValue<int32_t>(_unlockedPrintMachineCounrSaveKey, printMachines);
    saver->SetValue<int32_t>(activeBuildCountKey, buildings);
  }
}

float InvestorManager::DeactiveSeconds() {
  const RemoteConfigurationSystem* remote = Vantor::GetSystem(_remoteConfigurationSystem);
  return static_cast<float>(remote ? remote->investorDeactiveTime : 300);
}

void InvestorManager::OnEnable() {
  if (Saver* saver = _saver.Get()) {
    summoned_ = saver->GetValue<bool>(enableInvestorKey, false);
    printMachineCount_ = saver->GetValue<int32_t>(_unlockedPrintMachineCounrSaveKey, 0);
    buildingCount_ = saver->GetValue<int32_t>(activeBuildCountKey, 0);
  }
  if (summoned_) {
    Store(false, printMachineCount_, buildingCount_);
    SwitchParticleOn();
  }
  // Registered after the saved counts are loaded, so the first counted event adds to them and not
  // to zero.
  EventManager::RegisterHandler(this, &InvestorManager::OnDisableInvestor);
  EventManager::RegisterHandler(this, &InvestorManager::OnBuildConstruction);
  EventManager::RegisterHandler(this, &InvestorManager::OnTownBuildingStateChanged);
  EventManager::RegisterHandler(this, &InvestorManager::OnUnlockMachine);
  EventManager::RegisterHandler(this, &InvestorManager::OnTurnActiveCurrency);
}

void InvestorManager::OnDisable() {
  EventManager::UnregisterHandler(this, &InvestorManager::OnDisableInvestor);
  EventManager::UnregisterHandler(this, &InvestorManager::OnBuildConstruction);
  EventManager::UnregisterHandler(this, &InvestorManager::OnTownBuildingStateChanged);
  EventManager::UnregisterHandler(this, &InvestorManager::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &InvestorManager::OnTurnActiveCurrency);
}

void InvestorManager::Update() {
  if (!IsSummoned()) return;
  timer += engine::Time::DeltaTime();
  // activeInvestor makes the activation happen once per summon; the timer itself runs on past the
  // limit.
  if (timer >= DeactiveSeconds() && !activeInvestor) {
    activeInvestor = true;
    if (InvestorController* c = investor.Get()) c->GetSceneObject().SetActive(true);
  }
}

// A repeated disable event ends at the first test, so it cannot reset or save anything twice. The
// two counts are kept, so progress made during the visit counts toward the next one.
void InvestorManager::DisableInvestor() {
  if (!IsSummoned()) return;
  timer = 0;
  Store(false, printMachineCount_, buildingCount_);
  activeInvestor = false;
  if (InvestorController* c = investor.Get()) c->GetSceneObject().SetActive(false);
}

void InvestorManager::OnDisableInvestor(DisableInvestorEvent&) { DisableInvestor(); }

void InvestorManager::OnBuildConstruction(BuildConstructionProductStateEvent&) { CountBuilding(); }

// Town buildings send this event for other states as well; only the change to Production counts.
void InvestorManager::OnTownBuildingStateChanged(LivingTownBuildingStateChangedEvent& e) {
  const ILivingTownBuilding* building = e.LivingTownBuilding;
  if (building && building->TownBuildingState() == ConstructionState::Production) CountBuilding();
}

// The comparison is >= because a summon may be refused while the count grows. If the threshold
// were 2 and the gold tutorial ended at a count of 4, the fifth building would summon.
void InvestorManager::CountBuilding() {
  Store(summoned_, printMachineCount_, buildingCount_ + 1);
  if (buildingCount_ >= CONTRUCT_BUILDING_ITERATOR && CanSummon()) Summon();
}

void InvestorManager::OnUnlockMachine(UnlockMachineEvent& e) {
  // The machine with index 0 is left out of the count, as are machines of other types.
  if (e.MachineType != MachineType::Print || e.machineIndex == 0) return;
  Store(summoned_, printMachineCount_ + 1, buildingCount_);
  if (printMachineCount_ >= UNLOCK_PRINT_MACHINE_ITERATOR && CanSummon()) Summon();
}

void InvestorManager::OnTurnActiveCurrency(TurnActiveCurrencyEvent&) {
  // Sent as an event rather than a direct DisableInvestor call, so that InvestorCursor also hides
  // and stops its countdown.
  if (IsSummoned()) DisableInvestorEvent::Create().Send();
}

// Without a tutorial system the answer is no. The last test keeps a second summon from clearing
// the counts during a visit.
bool InvestorManager::CanSummon() {
  const brimlow::TutorialSystem* tutorial = Vantor::GetSystem(_tutorialSystem);
  return tutorial && tutorial->GetCompletedGoldTutorial() && !IsSummoned();
}

void InvestorManager::Summon() {
  // Both counts restart, whichever of them caused the summon.
  Store(true, 0, 0);
  // Filled to the limit so there is no wait: with the fallback of 300 the timer starts at 300 and
  // the next Update passes its test.
  timer = DeactiveSeconds();
  const engine::Ref<InvestorManager> self(this);
  MoveCameraToInvestorEvent::Create([self] {
    if (InvestorManager* m = self.Get()) m->SwitchParticleOn();
  }).Send();
}

// Another call while the object is active simply emits one more burst of 40.
void InvestorManager::SwitchParticleOn() {
  engine::SceneObject* particle = investorParticle.Get();
  if (!particle) return;
  particle->SetActive(true);
  if (auto* system = particle->GetComponent<engine::ParticleSystem>()) system->Emit(kParticleBurst);
}

}  // namespace presswork
