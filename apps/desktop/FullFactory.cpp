#include "FullFactory.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/app/states/GameStateSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/BandSystem.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork::desktop {

namespace {

// Frames after the start at which the game starts and the floor opens: the level is up by then.
constexpr long kStartFrame = 30;
constexpr long kOpenFrame = 60;

bool OpenEverything() {
  auto* bands = Vantor::GetSystem<BandSystem>();
  auto* menu = Vantor::GetSystem<MenuUpgradeSystem>();
  auto* wallet = Vantor::GetSystem<CurrencySystem>();
  engine::SceneObject* factory = engine::FindSceneObject("Factory");
  if (!bands || !menu || !wallet || !factory) {
    engine::Log::Warning("--full-factory: the factory is not up yet");
    return false;
  }
  bands->MoneyRollCount = kMachineLaneCount;
  wallet->SetBalance(CurrencyType::Money, 1e30);
  menu->BuyUpgrade(MenuUpgradeType::QualityPaper);
  for (Band* band : factory->GetTransform().Find("Bands")->GetSceneObject().GetComponent<BandManager>()->Bands())
    band->GetSceneObject().SetActive(true);
  for (const MachineUnlockData& record : factory->GetComponent<MachinesManager>()->UnlockDatas()) {
    record.pressMachine->GetSceneObject().SetActive(true);
    record.pressMachine->SetLevel(2);
    for (PrintMachine* print : record.pressMachine->PrintMachines()) {
      print->OpenMachine();
      print->SetLevel(5, false);
    }
  }
  return true;
}

}  // namespace

void FullFactoryOpener::AfterFrame(long frameIndex) {
  if (!started_ && frameIndex >= kStartFrame) {
    started_ = true;
    if (auto* states = Vantor::GetSystem<GameStateSystem>()) states->StartGame();
  }
  if (started_ && !opened_ && frameIndex >= kOpenFrame) {
    opened_ = true;
    OpenEverything();
  }
}

}  // namespace presswork::desktop
