#pragma once
// The advert handlers' notices on the game's event bus, and what they hear from the game.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// Sent just before an interstitial is shown.
struct IntersitialShowEvent : CustomEventOf<IntersitialShowEvent> {
  static IntersitialShowEvent Create() { return {}; }
};

// Sent five seconds before the first interstitial of the time loop.
struct FirstInterBeforeFiveSecondsEvent : CustomEventOf<FirstInterBeforeFiveSecondsEvent> {
  static FirstInterBeforeFiveSecondsEvent Create() { return {}; }
};

// The player's first touch after a level load, as the advert handlers hear it (the composition
// root passes the input's notice on; the SDK does not know the input).
struct AdvertFirstInputEvent : CustomEventOf<AdvertFirstInputEvent> {
  static AdvertFirstInputEvent Create() { return {}; }
};

// A full-screen advert came up (Showing) or went away. Sound and music stay silent while one is
// up; FullScreenAdvertShowing() answers the same for whoever starts a sound meanwhile.
struct FullScreenAdvertEvent : CustomEventOf<FullScreenAdvertEvent> {
  bool Showing = false;
  static FullScreenAdvertEvent Create(bool showing) {
    FullScreenAdvertEvent e;
    e.Showing = showing;
    return e;
  }
};

bool FullScreenAdvertShowing();
// Sets the answer and sends FullScreenAdvertEvent when it changes.
void SetFullScreenAdvertShowing(bool showing);

}  // namespace presswork
