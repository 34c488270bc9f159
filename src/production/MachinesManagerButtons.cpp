// The floor's calls into its buy buttons; they connect once the buttons are in.
#include "src/production/MachinesManager.h"
namespace presswork {
void MachinesManager::SetUnlockData(PressMachineUnlockButton&, const MachineUnlockData&, int32_t) {}
void MachinesManager::ClearUnlockState(PressMachineUnlockButton&) {}
}
