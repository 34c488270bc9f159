// The floor's calls into its buy buttons; they connect once the buttons are in.
#include "src/production/PressMachine.h"
namespace presswork {
void PressMachine::SetUpgradeButtonData() {}
void PressMachine::ClearUpgradeButtonLevel() {}
void PressMachine::OfferPrintMachine(PrintMachine&) {}
void PressMachine::SetPrintMachineIndexes() {}
}
