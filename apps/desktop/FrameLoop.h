#pragma once
// The client's frame loop: one engine frame per display refresh, drawn and swapped only when the
// renderer has something new to show, and asleep in between (glfwWaitEventsTimeout), so the
// rate holds where the swap does not wait for the display (Xvfb) and a still screen costs little.
// While the window is hidden (iconified or unmapped) the game is paused, as a phone app in the
// background: no frames run and the loop sleeps on window events, still answering automation.

#include <memory>

namespace engine {
class Engine;
}
namespace engine::gl {
class GlRenderer;
}

namespace presswork::desktop {

struct DesktopOptions;
struct DesktopWindow;

class FrameLoop {
 public:
  FrameLoop(engine::Engine& engine, DesktopWindow& window, engine::gl::GlRenderer& renderer,
            const DesktopOptions& options);
  ~FrameLoop();
  FrameLoop(const FrameLoop&) = delete;
  FrameLoop& operator=(const FrameLoop&) = delete;

  // Runs until the window closes, the game quits, --quit-after or the automation's quit; false
  // when an option could not be honoured (a frame log that cannot be written).
  bool Run();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Milliseconds since this process started (the kernel's start time, so loading the program
// counts too); the time since first called where /proc cannot say.
double ProcessAgeMs();

}  // namespace presswork::desktop
