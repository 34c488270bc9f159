#pragma once
// The record the offline-earning system sends when it offers the income of the time away, and the
// one it follows to raise the most it pays (sent by the menu upgrades).

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// Hours carries the whole minutes away, despite its name.
PRESSWORK_EVENT_WITH(ShowOfflineEarningPopUpEvent, float, Hours)

// The offline-earning upgrade rose; carries its value at the new level.
struct UpgradeMaxOfflineEarningEvent : CustomEventOf<UpgradeMaxOfflineEarningEvent> {
  float EarningValue = 0;
  static UpgradeMaxOfflineEarningEvent Create(float earningValue) {
    UpgradeMaxOfflineEarningEvent e;
    e.EarningValue = earningValue;
    return e;
  }
};

}  // namespace presswork
