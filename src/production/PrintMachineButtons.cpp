// The floor's calls into its buy buttons; they connect once the buttons are in.
#include "src/production/PrintMachine.h"
namespace presswork {
void PrintMachine::ShowUpgradeButton() {}
void PrintMachine::ClearButtonsForNewCurrency() {}
void PrintMachine::SetButtonsLocalX(float) {}
}
