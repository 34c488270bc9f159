#include "src/production/buttons/MachineButtonBuilders.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/framework/systems/Vantor.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/CurrencySwitchButtons.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PressMachineUpgradeButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/WorldButtonTemplates.h"

namespace presswork {
namespace {

using engine::SceneObject;

// Press machine and band buttons; print machine buttons fit one lane. All are as large as a
// thumb where the camera frames them on a phone. The lanes lie one behind the other as the
// camera sees them, and a print machine's button is nearly as tall as a lane is deep on the
// screen, so neighbouring lanes place theirs at different places along the lane; it is thin, so
// that seen from far back, where the camera looks at the floor less steeply, it still clears the
// button two lanes on.
constexpr WorldButtonLayout kWideLayout{{220, 100}};
constexpr WorldButtonLayout kLaneLayout{{120, 96}, 0.01f, 4};
constexpr WorldButtonLayout kTurnLayout{{320, 120}};

// The guid is both the object's name and the Saver's key argument, so it must differ between
// buttons. The Saver is in place before any button component is added, because the buttons look
// for it on their own object.
SceneObject& Holder(const ButtonPlacement& at) {
  SceneObject& holder = SceneObject::Create(at.guid, at.parent);
  holder.GetTransform().SetLocalPosition(at.localPosition);
  holder.GetTransform().SetEulerAngles(at.eulerAngles);
  holder.AddComponent<Saver>(at.savePrefix, at.guid);
  return holder;
}

// Level text is on for the upgrade buttons and off for unlocks and currency turns, which have no
// level to show.
UpgradeWorldUIButton& Buy(SceneObject& holder, const WorldButtonLayout& layout, bool levelText,
                          CurrencyType priceCurrency = CurrencyType::Money) {
  UpgradeWorldButtonOptions o;
  o.layout = layout;
  o.withLevelText = levelText;
  o.settings.currencyType = priceCurrency;
  return CreateUpgradeWorldUIButton(&holder.GetTransform(), o);
}

RewardedWorldUIButton& Rewarded(SceneObject& holder, const WorldButtonLayout& layout) {
  RewardedWorldButtonOptions o;
  o.layout = layout;
  return CreateRewardedWorldUIButton(&holder.GetTransform(), o);
}

}  // namespace

BandUnlockButton& CreateBandUnlockButton(const ButtonPlacement& at, int32_t saveCount, SceneObject* unlockObject,
                                         SceneObject* hideObject) {
  SceneObject& holder = Holder(at);
  UpgradeWorldUIButton& buy = Buy(holder, kWideLayout, false);
  // The component takes the object to hide before the object to unlock, the reverse of this
  // function's parameters. Both are SceneObject pointers, so a swap would still compile.
  return holder.AddComponent<BandUnlockButton>(std::vector<UpgradeWorldUIButton*>{&buy}, saveCount, hideObject,
                                               unlockObject);
}

PressMachineUnlockButton& CreatePressMachineUnlockButton(const ButtonPlacement& at) {
  SceneObject& holder = Holder(at);
  return holder.AddComponent<PressMachineUnlockButton>(&Buy(holder, kWideLayout, false));
}

PressMachineUpgradeButton& CreatePressMachineUpgradeButton(const ButtonPlacement& at) {
  SceneObject& holder = Holder(at);
  // The buy button has its own statement so that it is created before the rewarded one. Within a
  // single argument list C++ leaves the order of the two calls open, and with it the order of the
  // children.
  UpgradeWorldUIButton& buy = Buy(holder, kWideLayout, true);
  return holder.AddComponent<PressMachineUpgradeButton>(&buy, &Rewarded(holder, kWideLayout));
}

PrintMachineUnlockButton& CreatePrintMachineUnlockButton(const ButtonPlacement& at, PrintMachineUnlockButton* previous) {
  SceneObject& holder = Holder(at);
  UpgradeWorldUIButton& buy = Buy(holder, kLaneLayout, false);
  return holder.AddComponent<PrintMachineUnlockButton>(&buy, &Rewarded(holder, kLaneLayout), previous);
}

PrintMachineUpgradeButton& CreatePrintMachineUpgradeButton(const ButtonPlacement& at) {
  SceneObject& holder = Holder(at);
  UpgradeWorldUIButton& buy = Buy(holder, kLaneLayout, true);
  return holder.AddComponent<PrintMachineUpgradeButton>(&buy, &Rewarded(holder, kLaneLayout));
}

ChangeActiveCurrencyButton& CreateChangeActiveCurrencyButton(const ButtonPlacement& at, CurrencyType priceCurrency,
                                                             float price) {
  SceneObject& holder = Holder(at);
  // The same currency goes to the buy button's settings and to the component, so that the button's
  // look and the balance that pays agree.
  UpgradeWorldUIButton& buy = Buy(holder, kTurnLayout, false, priceCurrency);
  return holder.AddComponent<ChangeActiveCurrencyButton>(&buy, priceCurrency, price);
}

// ---------------------------------------------------------------- currency turns

void CurrencyTurnButtons::Awake() { EventManager::RegisterHandler(this, &CurrencyTurnButtons::OnTurnActiveCurrency); }

// The registration lasts from Awake to here, so merely disabling the group does not remove it.
void CurrencyTurnButtons::OnDestroy() {
  EventManager::UnregisterHandler(this, &CurrencyTurnButtons::OnTurnActiveCurrency);
}

// Without a wallet the group falls back to Money, the start of the chain.
void CurrencyTurnButtons::Refresh() {
  const CurrencySystem* wallet = Vantor::GetSystem<CurrencySystem>();
  Show(wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money);
}

// Takes the currency from the event instead of asking the wallet, so it does not matter whether
// the wallet has switched yet.
void CurrencyTurnButtons::OnTurnActiveCurrency(TurnActiveCurrencyEvent& e) { Show(e.ToCurrency); }

void CurrencyTurnButtons::Show(CurrencyType active) {
  for (size_t i = 0; i < steps_.size(); ++i) {
    ChangeActiveCurrencyButton* step = steps_[i];
    // A step whose unlock is still pending must not be deactivated: that would end its routine and
    // the purchase would never be marked as unlocked.
    if (!step || step->UnlockPending()) continue;
    // With Crypto active only index 1 can match, so steps 0 and 2 are hidden. With FourthCurrency
    // active nothing matches and the whole group is empty.
    const bool shown = kStepFrom[i] == active && !step->IsUnlocked();
    step->GetSceneObject().SetActive(shown);
    // Priced in the active currency: the price takes the new currency's look.
    if (shown) step->SetPriceText();
  }
}

CurrencyTurnButtons& CreateCurrencyTurnButtons(const ButtonPlacement& at, const float (&prices)[3]) {
  SceneObject& group = SceneObject::Create("CurrencyTurnButtons", at.parent);
  group.GetTransform().SetLocalPosition(at.localPosition);
  group.GetTransform().SetEulerAngles(at.eulerAngles);
  std::array<ChangeActiveCurrencyButton*, 3> steps{};
  for (size_t i = 0; i < steps.size(); ++i) {
    // The local position keeps its default, so all three steps lie on the same spot of the group;
    // this works because Show leaves one visible, apart from a step still unlocking.
    ButtonPlacement step;
    step.parent = &group.GetTransform();
    step.eulerAngles = at.eulerAngles;
    step.savePrefix = at.savePrefix;
    // A group guid of "turn" gives "turnStep0" to "turnStep2", which keeps the saved states of the
    // steps apart.
    step.guid = at.guid + "Step" + std::to_string(i);
    // Money stands for whichever currency is active, so each step is paid in the currency it
    // starts from.
    steps[i] = &CreateChangeActiveCurrencyButton(step, CurrencyType::Money, prices[i]);
  }
  return group.AddComponent<CurrencyTurnButtons>(steps);
}

}  // namespace presswork
