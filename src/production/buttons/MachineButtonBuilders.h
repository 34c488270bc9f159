#pragma once
// Builders of the factory's complete buy buttons, for a floor laid out by code. Each makes one
// holder object at the placement with the Saver that keeps the button's state and the button
// component, and beneath it the world buy button (and, for the machine buttons, the rewarded
// stand-in, hidden until offered):
//
//   <guid>                Saver(prefix, guid), the unlock or upgrade button
//     "UpgradeWorldUIButton"
//     "RewardedWorldUIButton"   (print unlock, press and print upgrades)
//
// The currency turn buttons come as a group: one ChangeActiveCurrencyButton per step, of which
// only the step from the active currency is shown.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"
#include "src/production/factory/FactoryLayout.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace presswork {

class BandUnlockButton;
class ChangeActiveCurrencyButton;
class PressMachineUnlockButton;
class PressMachineUpgradeButton;
class PrintMachineUnlockButton;
class PrintMachineUpgradeButton;
struct TurnActiveCurrencyEvent;

struct ButtonPlacement {
  engine::Transform* parent = nullptr;
  engine::Vector3 localPosition;
  // The button's rotation in the world, whatever its parent's: turned like the level camera,
  // so its face looks straight back at the camera across the floor and reads upright.
  engine::Vector3 eulerAngles = FactoryLayout::kCameraEulerAngles;
  std::string savePrefix = "Factory";
  std::string guid;  // unique per button, stable across builds
};

// saveCount: the bands that work once this one is unlocked.
BandUnlockButton& CreateBandUnlockButton(const ButtonPlacement& at, int32_t saveCount, engine::SceneObject* unlockObject,
                                         engine::SceneObject* hideObject);
PressMachineUnlockButton& CreatePressMachineUnlockButton(const ButtonPlacement& at);
PressMachineUpgradeButton& CreatePressMachineUpgradeButton(const ButtonPlacement& at);
// previous: the unlock button of the lane before, or none.
PrintMachineUnlockButton& CreatePrintMachineUnlockButton(const ButtonPlacement& at, PrintMachineUnlockButton* previous);
PrintMachineUpgradeButton& CreatePrintMachineUpgradeButton(const ButtonPlacement& at);
// priceCurrency: an activable value for the active currency, or Population.
ChangeActiveCurrencyButton& CreateChangeActiveCurrencyButton(const ButtonPlacement& at, CurrencyType priceCurrency,
                                                             float price);

// The steps Money -> Crypto -> ThirdCurrency -> FourthCurrency as one button each; shown is the
// step that starts from the active currency, unless it is already bought. A step bought a moment
// ago stays until its own delayed unlock puts it away.
class CurrencyTurnButtons : public engine::Component {
 public:
  static constexpr std::array<CurrencyType, 3> kStepFrom = {CurrencyType::Money, CurrencyType::Crypto,
                                                            CurrencyType::ThirdCurrency};

  CurrencyTurnButtons() = default;
  explicit CurrencyTurnButtons(const std::array<ChangeActiveCurrencyButton*, 3>& steps) : steps_(steps) {}

  ChangeActiveCurrencyButton* Step(size_t i) const { return steps_[i]; }
  void Refresh();

  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void Show(CurrencyType active);

  std::array<ChangeActiveCurrencyButton*, 3> steps_{};
};

// Prices per step, in the active currency.
CurrencyTurnButtons& CreateCurrencyTurnButtons(const ButtonPlacement& at, const float (&prices)[3]);

}  // namespace presswork
