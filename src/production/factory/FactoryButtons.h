#pragma once
// The factory's world buy buttons, made by code beside the machines they buy.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace presswork {

class BandUnlockButton;
class PressMachineUnlockButton;
class PressMachineUpgradeButton;
class PrintMachineUnlockButton;
class PrintMachineUpgradeButton;

namespace FactoryButtons {

// The button on a band that opens the next one: saveCount bands work after it.
BandUnlockButton* Band(engine::Transform& parent, engine::Vector3 localPosition, int32_t saveCount,
                       engine::SceneObject* unlockObject, engine::SceneObject* hideObject, const std::string& guid);
PressMachineUnlockButton* PressUnlock(engine::Transform& parent, engine::Vector3 localPosition, const std::string& guid);
PressMachineUpgradeButton* PressUpgrade(engine::Transform& parent, engine::Vector3 localPosition, const std::string& guid);
PrintMachineUnlockButton* PrintUnlock(engine::Transform& parent, engine::Vector3 localPosition,
                                      PrintMachineUnlockButton* previous, int32_t lane, const std::string& guid);
PrintMachineUpgradeButton* PrintUpgrade(engine::Transform& parent, engine::Vector3 localPosition, const std::string& guid);
// The buttons that turn the factory to the next currency, one per step, the one of the active
// currency shown.
void CurrencyTurns(engine::Transform& parent, engine::Vector3 localPosition, const float (&prices)[3]);

}  // namespace FactoryButtons

}  // namespace presswork
