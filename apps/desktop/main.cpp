// presswork: the game in a window. The mouse is the player's finger; closing the window leaves
// the way a phone app does (a pause, so the game saves, then quit).
//
// Exit status: 0 on a normal close, 2 when the program could not start (bad arguments, an
// unusable data folder, bad data, no window or GL ES 3.0 context).

#include <unistd.h>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DesktopOptions.h"
#include "DesktopPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Input.h"
#include "src/app/StartupScene.h"
#include "src/app/states/GameStateSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/BandSystem.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace {

using presswork::desktop::DesktopOptions;
using presswork::desktop::DesktopPlatform;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The mouse plays as the first finger, so it pans and taps exactly as a touch would.
constexpr int kPointerId = 0;

struct Window {
  engine::Engine* engine = nullptr;
  DesktopPlatform* platform = nullptr;
  GLFWwindow* handle = nullptr;
  bool pressed = false;
  int framebufferWidth = 0, framebufferHeight = 0;

  // Screen pixels, origin bottom-left, from GLFW's window coordinates (origin top-left).
  engine::Vector2 ToScreen(double x, double y) const {
    int w = 1, h = 1;
    glfwGetWindowSize(handle, &w, &h);
    const double sx = static_cast<double>(framebufferWidth) / std::max(w, 1);
    const double sy = static_cast<double>(framebufferHeight) / std::max(h, 1);
    return {static_cast<float>(x * sx), static_cast<float>(framebufferHeight - y * sy)};
  }
  void UpdateSize() {
    glfwGetFramebufferSize(handle, &framebufferWidth, &framebufferHeight);
    int mmWidth = 0, mmHeight = 0;
    float dpi = 96;
    if (GLFWmonitor* monitor = glfwGetPrimaryMonitor()) {
      glfwGetMonitorPhysicalSize(monitor, &mmWidth, &mmHeight);
      const GLFWvidmode* mode = glfwGetVideoMode(monitor);
      if (mode && mmWidth > 0) dpi = static_cast<float>(mode->width) / (static_cast<float>(mmWidth) / 25.4f);
    }
    platform->SetWindowSize(framebufferWidth, framebufferHeight, dpi);
    engine::Screen::SetSize(framebufferWidth, framebufferHeight);
  }
};

Window* From(GLFWwindow* w) { return static_cast<Window*>(glfwGetWindowUserPointer(w)); }

void InstallCallbacks(Window& window) {
  glfwSetWindowUserPointer(window.handle, &window);
  glfwSetMouseButtonCallback(window.handle, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    Window& self = *From(w);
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
    Window& self = *From(w);
    // A finger exists only while it touches.
    if (self.pressed) engine::Input::QueuePointerMove(kPointerId, self.ToScreen(x, y));
  });
  glfwSetWindowFocusCallback(window.handle, [](GLFWwindow* w, int focused) {
    Window& self = *From(w);
    if (!focused && self.pressed) {
      self.pressed = false;
      engine::Input::QueuePointerCancel(kPointerId);
    }
    self.engine->NotifyFocus(focused != 0);
  });
  glfwSetWindowIconifyCallback(window.handle, [](GLFWwindow* w, int iconified) { From(w)->engine->NotifyPause(iconified != 0); });
  glfwSetFramebufferSizeCallback(window.handle, [](GLFWwindow* w, int, int) { From(w)->UpdateSize(); });
}

// Opens the whole floor the way purchases would, at mid-table levels: a full factory to look at
// and to time.
void OpenEverything() {
  using namespace presswork;
  auto* bands = Vantor::GetSystem<BandSystem>();
  auto* menu = Vantor::GetSystem<MenuUpgradeSystem>();
  auto* wallet = Vantor::GetSystem<CurrencySystem>();
  engine::SceneObject* factory = engine::FindSceneObject("Factory");
  if (!bands || !menu || !wallet || !factory) {
    engine::Log::Warning("--full-factory: the factory is not up yet");
    return;
  }
  bands->MoneyRollCount = kMachineLaneCount;
  wallet->SetBalance(CurrencyType::Money, 1e30);
  menu->BuyUpgrade(MenuUpgradeType::QualityPaper);
  for (Band* band : factory->GetTransform().Find("Bands")->GetSceneObject().GetComponent<BandManager>()->Bands())
    band->GetSceneObject().SetActive(true);
  for (const MachineUnlockData& record : factory->GetComponent<MachinesManager>()->UnlockDatas()) {
    record.pressMachine->GetSceneObject().SetActive(true);
    record.pressMachine->SetLevel(2);
    for (PrintMachine* print : record.pressMachine->PrintMachines()) {
      print->OpenMachine();
      print->SetLevel(5, false);
    }
  }
}

// Runs presswork-cli from beside this program (the build tree) or else from the PATH.
int ExecHeadless(int argc, char** argv) {
  std::vector<char*> args;
  std::string cli = "presswork-cli";
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const auto& candidate : {self.parent_path() / "presswork-cli", self.parent_path().parent_path() / "cli" / "presswork-cli"})
      if (std::filesystem::exists(candidate, ec)) {
        cli = candidate.string();
        break;
      }
  }
  args.push_back(cli.data());
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) != "--headless") args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execvp(cli.c_str(), args.data());
  std::perror("presswork: cannot run presswork-cli");
  return 2;
}

GLFWwindow* OpenWindow(const DesktopOptions& options) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  if (GLFWwindow* w = glfwCreateWindow(options.width, options.height, "Presswork", nullptr, nullptr)) return w;
  // Some X servers offer ES contexts only through EGL.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  return glfwCreateWindow(options.width, options.height, "Presswork", nullptr, nullptr);
}

// Mean milliseconds over a stretch of frames, printed now and then.
struct FrameClock {
  double engineMs = 0, renderMs = 0, totalMs = 0;
  int frames = 0;
  void Add(double e, double r, double t) {
    engineMs += e;
    renderMs += r;
    totalMs += t;
    ++frames;
  }
  void Report(double at, const engine::gl::RenderStats& stats) {
    if (frames == 0) return;
    const double n = frames;
    std::fprintf(stderr,
                 "[frame] t=%.1fs frames=%d mean %.2f ms (engine %.2f, render %.2f) boxes=%d translucent=%d quads=%d\n", at,
                 frames, totalMs / n, engineMs / n, renderMs / n, stats.boxes, stats.translucentBoxes, stats.quads);
    *this = {};
  }
};

}  // namespace

int main(int argc, char** argv) {
  DesktopOptions options;
  if (auto error = presswork::desktop::ParseDesktopOptions(argc, argv, options)) {
    std::fprintf(stderr, "presswork: %s\n", error->c_str());
    return 2;
  }
  if (options.headless) return ExecHeadless(argc, argv);
  if (options.help) {
    std::fputs(presswork::desktop::DesktopUsage(), stdout);
    return 0;
  }

  const engine::DataFolderChoice folder = engine::DataFolder::Resolve(argc, argv, engine::DataFolder::ProcessEnvironment());
  if (!folder.Ok()) {
    std::fprintf(stderr, "presswork: %s\n", folder.error.c_str());
    return 2;
  }
  if (auto error = engine::DataFolder::Prepare(folder.path)) {
    std::fprintf(stderr, "presswork: %s\n", error->c_str());
    return 2;
  }
  presswork::GameDataResult data = presswork::LoadGameData(options.dataRoot);
  if (!data.data) {
    std::fprintf(stderr, "presswork: bad data: %s\n", data.error.c_str());
    return 2;
  }

  if (!glfwInit()) {
    std::fprintf(stderr, "presswork: no window system (is DISPLAY set?); try --headless\n");
    return 2;
  }
  GLFWwindow* handle = OpenWindow(options);
  if (!handle) {
    std::fprintf(stderr, "presswork: no OpenGL ES 3.0 context\n");
    glfwTerminate();
    return 2;
  }
  glfwMakeContextCurrent(handle);
  glfwSwapInterval(1);

  int status = 0;
  {
    auto platformOwned = std::make_unique<DesktopPlatform>();
    DesktopPlatform* platform = platformOwned.get();
    platform->SetPersistentDataPath(folder.path);
    Window window;
    window.platform = platform;
    window.handle = handle;
    engine::Engine engine(std::move(platformOwned));
    window.engine = &engine;
    window.UpdateSize();
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder.path + "/Prefs.json"));
    InstallCallbacks(window);

    engine::gl::GlRenderer renderer;
    if (!renderer.Init(kFontPath)) {
      std::fprintf(stderr, "presswork: the renderer could not start\n");
      status = 2;
    } else {
      engine.Scenes().SetBuildList(presswork::GameBuildList(*data.data));
      engine.Scenes().LoadScene(0);

      using Clock = std::chrono::steady_clock;
      auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
      const double start = glfwGetTime();
      double last = start, lastReport = start;
      long frameIndex = 0;
      FrameClock clock;
      while (!glfwWindowShouldClose(handle) && !engine.HasQuit()) {
        glfwPollEvents();
        const double now = glfwGetTime();
        const auto t0 = Clock::now();
        engine.Frame(frameIndex == 0 ? 0.0 : now - last);
        last = now;
        ++frameIndex;
        if (options.fullFactory && frameIndex == 30) {
          if (auto* states = presswork::Vantor::GetSystem<presswork::GameStateSystem>()) states->StartGame();
        }
        if (options.fullFactory && frameIndex == 60) OpenEverything();
        const auto t1 = Clock::now();
        renderer.Render(window.framebufferWidth, window.framebufferHeight);
        const auto t2 = Clock::now();
        clock.Add(ms(t1 - t0), ms(t2 - t1), ms(t2 - t0));
        if (now - lastReport >= 2.0) {
          clock.Report(now - start, renderer.Stats());
          lastReport = now;
        }
        const bool leaving = options.quitAfter > 0 && now - start >= options.quitAfter;
        if (leaving && !options.screenshot.empty() &&
            renderer.SaveScreenshot(options.screenshot, window.framebufferWidth, window.framebufferHeight))
          std::fprintf(stderr, "presswork: screenshot %s (%dx%d)\n", options.screenshot.c_str(), window.framebufferWidth,
                       window.framebufferHeight);
        glfwSwapBuffers(handle);
        if (leaving) break;
      }
      clock.Report(glfwGetTime() - start, renderer.Stats());
      // Leave as a phone app does: a pause (the game saves), then the quit notice.
      if (!engine.HasQuit()) {
        engine.NotifyPause(true);
        engine.Quit();
      }
    }
  }
  glfwDestroyWindow(handle);
  glfwTerminate();
  return status;
}
