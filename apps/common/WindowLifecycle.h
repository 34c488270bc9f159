#pragma once
// A window's or a page's life as the game hears it, the way a phone app's life reaches it.
// Hidden (iconified, an unmapped window, a tab in the background) is a pause: the game is told
// once, and saves, and the client runs no frames until it is shown again, so no game time passes
// and nothing is saved meanwhile. Shown again, the game hears the resume, as a phone app that
// comes back, and counts the time away as offline time. Focus comes and goes on its own while
// shown (a window under another keeps playing); a phone tells of focus loss before the pause and
// of the resume before focus, and so does this.

#include <utility>

#include "engine/core/Engine.h"

namespace presswork::apps {

class WindowLifecycle {
 public:
  explicit WindowLifecycle(engine::Engine& engine) : engine_(engine) {}

  void SetHidden(bool hidden) {
    if (hidden == paused_) return;
    paused_ = hidden;
    if (hidden) {
      TellFocus(false);
      engine_.NotifyPause(true);
      return;
    }
    resumed_ = true;
    engine_.NotifyPause(false);
    TellFocus(focused_);
  }

  // Focus the window reports while hidden is told once it is shown.
  void SetFocused(bool focused) {
    focused_ = focused;
    if (!paused_) TellFocus(focused);
  }

  bool Paused() const { return paused_; }
  // Frames of the game run only while the window is shown.
  bool RunsFrames() const { return !paused_; }
  // True once after each resume: the first frame back must not count the time away as one long
  // frame (the game counts it as offline time from the wall clock instead).
  bool TakeResumed() { return std::exchange(resumed_, false); }

 private:
  void TellFocus(bool focused) {
    if (focused == toldFocused_) return;
    toldFocused_ = focused;
    engine_.NotifyFocus(focused);
  }

  engine::Engine& engine_;
  bool paused_ = false;
  bool resumed_ = false;
  bool focused_ = true;      // as the window last reported
  bool toldFocused_ = true;  // as the game last heard; it starts focused
};

}  // namespace presswork::apps
