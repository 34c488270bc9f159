#pragma once
// The notices a handler raises at each moment of its format, for any number of listeners.

#include "engine/core/Signal.h"
#include "src/sdk/ads/AdMediation.h"

namespace presswork {

struct AdHooks {
  engine::Signal<> loaded;
  engine::Signal<> loadFailed;
  engine::Signal<> displayed;
  engine::Signal<> displayFailed;
  engine::Signal<> hidden;
  engine::Signal<> clicked;
  engine::Signal<const AdInfo&> revenuePaid;
  engine::Signal<> requested;
  engine::Signal<const AdInfo&> receivedReward;  // rewarded only
  engine::Signal<> collapsed;                    // banner and MRec
  engine::Signal<> expanded;
};

}  // namespace presswork
