// The floor's calls into its buy buttons; they connect once the buttons are in.
#include "src/production/factory/FactoryButtons.h"
namespace presswork::FactoryButtons {
// Returns null and makes no object, as do the four functions after it, so a caller has to test the
// pointer before it uses the button.
BandUnlockButton* Band(engine::Transform&, engine::Vector3, int32_t, engine::SceneObject*, engine::SceneObject*, const std::string&) { return nullptr; }
PressMachineUnlockButton* PressUnlock(engine::Transform&, engine::Vector3, const std::string&) { return nullptr; }
PressMachineUpgradeButton* PressUpgrade(engine::Transform&, engine::Vector3, const std::string&) { return nullptr; }
PrintMachineUnlockButton* PrintUnlock(engine::Transform&, engine::Vector3, PrintMachineUnlockButton*, int32_t, const std::string&) { return nullptr; }
PrintMachineUpgradeButton* PrintUpgrade(engine::Transform&, engine::Vector3, const std::string&) { return nullptr; }
// Leaves the scene as it is, and neither the position nor the prices are read.
void CurrencyTurns(engine::Transform&, engine::Vector3, const float (&)[3]) {}
}
