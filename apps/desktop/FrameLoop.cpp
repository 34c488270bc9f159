#include "FrameLoop.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "../common/WindowLifecycle.h"
#include "AutomationChannel.h"
#include "DesktopOptions.h"
#include "DesktopWindow.h"
#include "FrameStats.h"
#include "FullFactory.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/render/gl/GlRenderer.h"
#include "src/app/settings/BatterySaver.h"
#include "src/automation/Interactive.h"

namespace presswork::desktop {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// How often the mean frame times are printed.
constexpr double kReportSeconds = 2.0;
// A frame that ends this close to its tick (or later) starts the next one at once: the swap
// waited for the display, or the frame was late, and waiting more would miss a refresh.
constexpr double kTickSlackSeconds = 0.002;
// While the window is hidden the loop sleeps on window events, waking this often to read the
// automation's commands, see whether the window came back without telling, and watch the clock.
constexpr double kHiddenWakeSeconds = 0.1;

// The time between frame starts: the display's, or longer when the game asks for fewer frames
// (engine::Application's target, which the saved battery-saver choice caps) or the run does.
double FramePeriod(double displayPeriod, bool batterySaver) {
  double period = displayPeriod;
  const int target = engine::Application::TargetFrameRate();
  if (target > 0) period = std::max(period, 1.0 / target);
  if (batterySaver) period = std::max(period, 1.0 / presswork::kBatterySaverFrameRate);
  return period;
}

}  // namespace

double ProcessAgeMs() {
  static const Clock::time_point firstCall = Clock::now();
  if (std::FILE* f = std::fopen("/proc/self/stat", "r")) {
    char text[1024] = {};
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    // Field 22, the start time in clock ticks after boot, counted from the end of the command
    // name (which may itself hold spaces).
    const char* p = std::strrchr(text, ')');
    unsigned long long startTicks = 0;
    int field = 2;
    for (; p && *p && field < 22; ++p)
      if (*p == ' ') ++field;
    timespec now{};
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (p && std::sscanf(p, "%llu", &startTicks) == 1 && ticksPerSecond > 0 && ::clock_gettime(CLOCK_BOOTTIME, &now) == 0)
      return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - static_cast<double>(startTicks) / ticksPerSecond) *
             1000.0;
  }
  return Ms(Clock::now() - firstCall);
}

struct FrameLoop::State {
  engine::Engine& engine;
  DesktopWindow& window;
  engine::gl::GlRenderer& renderer;
  const DesktopOptions& options;
  FullFactoryOpener factory;
  AutomationChannel automation;
  FrameMeans means;
  FrameLog log;
  bool startupReported = false;
};

FrameLoop::FrameLoop(engine::Engine& engine, DesktopWindow& window, engine::gl::GlRenderer& renderer,
                     const DesktopOptions& options)
    : state_(new State{engine, window, renderer, options, {}, {}, {}, {}, false}) {}

FrameLoop::~FrameLoop() = default;

bool FrameLoop::Run() {
  State& s = *state_;
  if (!s.options.frameLog.empty() && !s.log.Open(s.options.frameLog)) return false;
  GLFWwindow* handle = s.window.handle;
  const double displayPeriod = 1.0 / s.window.DisplayRate();
  const double start = glfwGetTime();
  double last = start, lastReport = start;
  long frameIndex = 0;
  while (!glfwWindowShouldClose(handle) && !s.engine.HasQuit() && !s.window.sessionOver) {
    const double tick = glfwGetTime();
    const auto t0 = Clock::now();
    glfwPollEvents();
    s.window.CheckMapped();
    // Hidden is a pause, as on a phone: the game was told once (and saved), and runs no frames,
    // so no game time passes and nothing is saved until the window is back.
    if (!s.window.lifecycle->RunsFrames()) {
      if (s.options.automation) s.automation.Poll(s.engine, s.window);
      if ((s.options.quitAfter > 0 && tick - start >= s.options.quitAfter) ||
          (s.options.automation && s.automation.Pending().quit))
        break;
      glfwWaitEventsTimeout(kHiddenWakeSeconds);
      continue;
    }
    // Back from a pause, the time away is the game's offline time, not one long frame.
    const bool resumed = s.window.lifecycle->TakeResumed();
    s.engine.Frame(frameIndex == 0 || resumed ? 0.0 : tick - last);
    last = tick;
    ++frameIndex;
    if (s.options.fullFactory) s.factory.AfterFrame(frameIndex);
    if (s.options.automation) s.automation.Poll(s.engine, s.window);
    const auto t1 = Clock::now();

    const int width = s.window.framebufferWidth, height = s.window.framebufferHeight;
    const bool visible = !s.window.Hidden() && width > 0 && height > 0;
    const bool leaving = (s.options.quitAfter > 0 && tick - start >= s.options.quitAfter) ||
                         (s.options.automation && s.automation.Pending().quit);
    // A screenshot needs this frame in the back buffer, even when it matches the last one.
    const bool shooting = (leaving && !s.options.screenshot.empty()) || !s.automation.Pending().screenshot.empty();
    // An unchanged frame is not drawn again and not swapped in.
    const bool drawn = visible && s.renderer.Render(width, height, shooting);
    const auto t2 = Clock::now();
    if (drawn && leaving && !s.options.screenshot.empty() && s.renderer.SaveScreenshot(s.options.screenshot, width, height))
      std::fprintf(stderr, "presswork: screenshot %s (%dx%d)\n", s.options.screenshot.c_str(), width, height);
    if (drawn && !s.automation.Pending().screenshot.empty())
      s.automation.AnswerScreenshot(s.renderer.SaveScreenshot(s.automation.Pending().screenshot, width, height), width,
                                    height);
    // Screenshots are left out of the frame's times.
    const auto t3 = Clock::now();
    if (drawn) glfwSwapBuffers(handle);
    const auto t4 = Clock::now();

    const FrameTimes times{Ms(t1 - t0), Ms(t2 - t1), Ms(t4 - t3)};
    s.means.Add(times, drawn);
    s.log.Write(frameIndex, tick - start, times, drawn, s.renderer.Stats());
    if (!s.startupReported && drawn && automation::LevelTakesTouches()) {
      s.startupReported = true;
      std::fprintf(stderr, "[startup] first interactive frame after %.0f ms\n", ProcessAgeMs());
    }
    if (tick - lastReport >= kReportSeconds) {
      s.means.Report(tick - start, s.renderer.Stats());
      lastReport = tick;
    }
    if (leaving) break;

    // Asleep until the next tick; events that arrive meanwhile are handled as they come.
    const double next = tick + FramePeriod(displayPeriod, s.options.batterySaver);
    if (glfwGetTime() < next - kTickSlackSeconds)
      for (double now = glfwGetTime(); now < next; now = glfwGetTime()) glfwWaitEventsTimeout(next - now);
  }
  s.means.Report(glfwGetTime() - start, s.renderer.Stats());
  return true;
}

}  // namespace presswork::desktop
