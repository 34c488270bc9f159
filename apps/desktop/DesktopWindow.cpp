/*
 * Ties the GLFW window to the engine: the left mouse button becomes one touch, size changes reach
 * the platform and engine::Screen, and focus and iconifying go to the lifecycle. GLFW takes plain
 * functions as callbacks, so they find their DesktopWindow through the window's user pointer.
 * ToScreen and ToWindow convert between window coordinates, counted from the top left, and screen
 * pixels, counted from the bottom left, using the framebuffer size that UpdateSize last stored.
 * platform must be set before UpdateSize runs, while lifecycle may be null.
 */
#include "DesktopWindow.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>

#include "../common/WindowLifecycle.h"
#include "DesktopOptions.h"
#include "DesktopPlatform.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"

namespace presswork::desktop {

namespace {

// The mouse plays as the first finger, so it pans and taps exactly as a touch would.
constexpr int kPointerId = 0;

DesktopWindow* From(GLFWwindow* w) { return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w)); }

}  // namespace

// With a 540x960 window on a 1080x1920 framebuffer both scales are 2, so (100, 200) becomes (200,
// 1920 - 400 = 1520).
engine::Vector2 DesktopWindow::ToScreen(double x, double y) const {
  int w = 1, h = 1;
  glfwGetWindowSize(handle, &w, &h);
  const double sx = static_cast<double>(framebufferWidth) / std::max(w, 1);
  const double sy = static_cast<double>(framebufferHeight) / std::max(h, 1);
  return {static_cast<float>(x * sx), static_cast<float>(framebufferHeight - y * sy)};
}

// Undoes ToScreen: with the same sizes, (200, 1520) comes back as (100, (1920 - 1520) * 0.5 =
// 200).
engine::Vector2 DesktopWindow::ToWindow(engine::Vector2 screen) const {
  int w = 1, h = 1;
  glfwGetWindowSize(handle, &w, &h);
  const float sx = static_cast<float>(w) / static_cast<float>(std::max(framebufferWidth, 1));
  const float sy = static_cast<float>(h) / static_cast<float>(std::max(framebufferHeight, 1));
  return {screen.x * sx, (static_cast<float>(framebufferHeight) - screen.y) * sy};
}

engine::Vector2 DesktopWindow::Position() const {
  int x = 0, y = 0;
  glfwGetWindowPos(handle, &x, &y);
  return {static_cast<float>(x), static_cast<float>(y)};
}

void DesktopWindow::UpdateSize() {
  glfwGetFramebufferSize(handle, &framebufferWidth, &framebufferHeight);
  int mmWidth = 0, mmHeight = 0;
  float dpi = 96;
  if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
    glfwGetMonitorPhysicalSize(monitor, &mmWidth, &mmHeight);
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    // 25.4 mm make an inch: 1920 pixels across 508 mm are 1920 over 20 inches, or 96 dpi. A
    // monitor that reports no width leaves the default.
    if (mode && mmWidth > 0) dpi = static_cast<float>(mode->width) / (static_cast<float>(mmWidth) / 25.4f);
  }
  platform->SetWindowSize(framebufferWidth, framebufferHeight, dpi);
  engine::Screen::SetSize(framebufferWidth, framebufferHeight);
}

void DesktopWindow::SetIconified(bool value) {
  iconified = value;
  if (lifecycle) lifecycle->SetHidden(Hidden());
}

void DesktopWindow::CheckMapped() {
  // GLFW has no callback for a window being mapped or unmapped, so the attribute has to be asked
  // for.
  unmapped = glfwGetWindowAttrib(handle, GLFW_VISIBLE) == GLFW_FALSE;
  if (lifecycle) lifecycle->SetHidden(Hidden());
}

double DesktopWindow::DisplayRate() const {
  GLFWmonitor* monitor = glfwGetWindowMonitor(handle);
  // A window that is not full screen has no monitor of its own, so the primary one's rate is used.
  if (!monitor) monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  return mode && mode->refreshRate > 0 ? mode->refreshRate : 60.0;
}

GLFWwindow* OpenGlesWindow(const DesktopOptions& options) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  GLFWwindow* w = glfwCreateWindow(options.width, options.height, "Presswork", nullptr, nullptr);
  if (!w) {
    // Some X servers offer ES contexts only through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    // The earlier hints still hold, so this try differs only in how the context is created; if it
    // fails too, the result is null.
    w = glfwCreateWindow(options.width, options.height, "Presswork", nullptr, nullptr);
  }
  if (w) glfwMakeContextCurrent(w);
  return w;
}

void InstallInputCallbacks(DesktopWindow& window) {
  // GLFW keeps this address, so window must stay where it is for as long as events can arrive.
  glfwSetWindowUserPointer(window.handle, &window);
  glfwSetMouseButtonCallback(window.handle, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    DesktopWindow& self = *From(w);
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    const engine::Vector2 p = self.ToScreen(x, y);
    if (action == GLFW_PRESS && !self.pressed) {
      self.pressed = true;
      engine::Input::QueuePointerDown(kPointerId, p);
    } else if (action == GLFW_RELEASE && self.pressed) {
      self.pressed = false;
      engine::Input::QueuePointerUp(kPointerId, p);
    }
  });
  glfwSetCursorPosCallback(window.handle, [](GLFWwindow* w, double x, double y) {
    DesktopWindow& self = *From(w);
    // A finger exists only while it touches.
    if (self.pressed) engine::Input::QueuePointerMove(kPointerId, self.ToScreen(x, y));
  });
  glfwSetWindowFocusCallback(window.handle, [](GLFWwindow* w, int focused) {
    DesktopWindow& self = *From(w);
    if (!focused && self.pressed) {
      // The touch is cancelled, not lifted, before the lifecycle hears of the lost focus; the
      // button's later release finds pressed false and is dropped.
      self.pressed = false;
      engine::Input::QueuePointerCancel(kPointerId);
    }
    if (self.lifecycle) self.lifecycle->SetFocused(focused != 0);
  });
  glfwSetWindowIconifyCallback(window.handle, [](GLFWwindow* w, int iconified) { From(w)->SetIconified(iconified != 0); });
  glfwSetFramebufferSizeCallback(window.handle, [](GLFWwindow* w, int, int) { From(w)->UpdateSize(); });
}

}  // namespace presswork::desktop
