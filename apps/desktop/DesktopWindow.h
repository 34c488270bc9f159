#pragma once
// The client's window: the GL ES 3.0 context it is opened with, and the mouse as the player's
// finger (pointer events go to engine::Input in screen pixels, origin bottom-left).

#include "engine/math/Vector.h"

struct GLFWwindow;

namespace engine {
class Engine;
}
namespace presswork::apps {
class WindowLifecycle;
}

namespace presswork::desktop {

class DesktopPlatform;
struct DesktopOptions;

struct DesktopWindow {
  engine::Engine* engine = nullptr;
  DesktopPlatform* platform = nullptr;
  // Tells the game of pauses and focus; hidden (iconified or unmapped) is a pause.
  apps::WindowLifecycle* lifecycle = nullptr;
  GLFWwindow* handle = nullptr;
  bool pressed = false;
  bool iconified = false;
  bool unmapped = false;  // the window is not on the screen (hidden, or its display unmapped it)
  int framebufferWidth = 0, framebufferHeight = 0;
  // The game asked for a new session (an imported save): the frame loop ends, the client starts
  // the game again.
  bool sessionOver = false;

  // Screen pixels (origin bottom-left) from window coordinates (origin top-left), and back.
  engine::Vector2 ToScreen(double x, double y) const;
  engine::Vector2 ToWindow(engine::Vector2 screen) const;
  // The window's top-left corner on the desktop, in window coordinates.
  engine::Vector2 Position() const;
  // Reads the framebuffer size and the monitor's density into the platform and the screen.
  void UpdateSize();
  // The window went to the background or came back: the game pauses or resumes, as on a phone.
  void SetIconified(bool value);
  // Asks the window system whether the window is mapped; no callback says when it is hidden.
  void CheckMapped();
  bool Hidden() const { return iconified || unmapped; }
  // Frames per second of the monitor the window shows on; 60 when it does not say.
  double DisplayRate() const;
};

// A resizable window with a current GL ES 3.0 context, tried through GLX and then EGL; null when
// neither offers one.
GLFWwindow* OpenGlesWindow(const DesktopOptions& options);

// Routes the mouse, focus, iconify and resize callbacks of the window to the engine.
void InstallInputCallbacks(DesktopWindow& window);

}  // namespace presswork::desktop
