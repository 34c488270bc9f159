#pragma once
// The consent step: on the first start the consent window blocks the SDK's start (and with it
// the game) until the player agrees; the agreement is stored under "GDPR_Agreement_Status"
// (1 agreed, 0 not yet) and the window never shows again. Every player is asked.

#include <functional>

#include "engine/core/Object.h"
#include "engine/routine/Task.h"
#include "src/sdk/attribution/AttributionData.h"
#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

class GdprWindowController;

class GDPRManager : public LocatorObject {
 public:
  static constexpr const char* GDPR_SAVE_KEY = "GDPR_Agreement_Status";

  // By value: the task runs on later frames, after a caller's temporary is gone.
  engine::Task<> Initialize(GDPRData gdprData);
  // The player agreed: stored at once, then GDPRAcceptedCallback (when set) hears true.
  void OnPlayButtonClicked();

  // Whether the player has agreed, in this run or an earlier one.
  static bool HasAgreed();
  bool IsWindowShown() const { return window_.Get() != nullptr; }

  std::function<void(bool)> GDPRAcceptedCallback;

 private:
  engine::Ref<GdprWindowController> window_;
  bool _userAgreedGDPR = false;
};

}  // namespace presswork
