/*
 * Sells a press machine for the active currency. SetUnlockData supplies the price, machine and
 * index that Onclick later works with. A tap has to pass the locked state, the tutorial gates and
 * the balance before the machine is unlocked, paid for, animated and reported.
 */
#include "src/production/buttons/PressMachineUnlockButton.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/FreeProducts.h"
#include "src/production/MachineData.h"
#include "src/production/MachineEvents.h"
#include "src/production/PressMachine.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

brimlow::TutorialSystem* PressMachineUnlockButton::Tutorial() { return Vantor::GetSystem(_tutorialSystem); }

void PressMachineUnlockButton::SetUnlockData(const PressMachineData& activeData, PressMachine* pressMachine,
                                             int32_t index) {
  unlockAmount = activeData.UnlockPrice();
  unlockObject = pressMachine ? &pressMachine->GetSceneObject() : nullptr;
  machineIndex = index;
  // Runs last, so that the base class starts with the new price, object and index in place.
  Initialize();
}

void PressMachineUnlockButton::Onclick() {
  if (IsUnlocked()) return;
  if (const brimlow::TutorialSystem* tutorial = Tutorial()) {
    // While the press tutorial flag is off only index 0 gets past this line. With that flag on and
    // the print flag off the next line stops every index; with both on the balance decides.
    // Without a tutorial system neither gate applies.
    if (machineIndex != 0 && !tutorial->ShowPressMachineTutorial()) return;
    if (tutorial->ShowPressMachineTutorial() && !tutorial->ShowPrintMachineTutorial()) return;
  }
  if (ActiveBalance() < static_cast<double>(unlockAmount)) return;
  Unlock();
  SpendActive(unlockAmount, CurrencySenderType::PressMachine_Unlock_Spend);

  if (engine::SceneObject* machine = unlockObject.Get()) {
    engine::TweenManager& tweens = engine::Engine::Get().Tweens();
    engine::Transform& transform = machine->GetTransform();
    // An older tween on the same transform would compete for the scale that is now set to zero and
    // grown to 1.
    tweens.KillByTarget(transform);
    transform.SetLocalScale(engine::Vector3{});
    tweens.Scale(transform, 1.0f, kAppearDuration).SetEase(engine::Ease::OutBack);
  }
  const CurrencySystem* wallet = Currencies();
  // A missing wallet is reported as money. Index 1 gives "machine_unlocked_1" for money and
  // "machine_unlocked_crypto_1" otherwise.
  const bool money = !wallet || wallet->ActiveCurrencyType() == CurrencyType::Money;
  Analytics::Event((money ? "machine_unlocked_" : "machine_unlocked_crypto_") + std::to_string(machineIndex));
  UnlockMachineEvent::Create(MachineType::Press, machineIndex, -1).Send();
  if (machineIndex == 1) FreeProducts::OfferMarketplaceItemOnce(kFreeSkipTicketKey);
}

void PressMachineUnlockButton::ClearUnlockState() {
  UnlockButton::ClearUnlockState();
  GetSceneObject().SetActive(true);
}

}  // namespace presswork
