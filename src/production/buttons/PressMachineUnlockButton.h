#pragma once
// Unlocks a press machine: the machine appears with a pop, the purchase is reported and counted,
// and the second machine also frees the marketplace's first skip ticket (once per install).
// During the guided first session only the first machine can be bought, and none while the
// print machine step runs.

#include <cstdint>

#include "engine/core/Object.h"
#include "src/economy/FreeProducts.h"
#include "src/production/buttons/UnlockButton.h"

namespace presswork {

class PressMachine;
struct PressMachineData;
namespace brimlow {
class TutorialSystem;
}

class PressMachineUnlockButton : public UnlockButton {
 public:
  static constexpr float kAppearDuration = 0.3f;
  // The marketplace's free skip ticket: offered once, at the first opening of the second machine.
  static constexpr const char* kFreeSkipTicketKey = FreeProducts::SKIP_TICKET_1_SAVE_KEY;

  using UnlockButton::UnlockButton;

  // From the machines manager: the press machine's table of the active currency (its first level
  // price is the unlock price), the machine it reveals and its index.
  void SetUnlockData(const PressMachineData& activeData, PressMachine* pressMachine, int32_t index);

  void Onclick() override;
  // Locked again, and shown.
  void ClearUnlockState() override;

  int32_t MachineIndex() const { return machineIndex; }

 private:
  brimlow::TutorialSystem* Tutorial();

  int32_t machineIndex = 0;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
};

}  // namespace presswork
