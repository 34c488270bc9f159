// presswork: the game in a window. The mouse is the player's finger; closing the window leaves
// the way a phone app does (a pause, so the game saves, then quit).
//
// Exit status: 0 on a normal close, 2 when the program could not start (bad arguments, an
// unusable data folder, bad data, no window or GL ES 3.0 context).

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <cstdio>
#include <memory>

#include "../common/ClientAnalytics.h"
#include "../common/WindowLifecycle.h"
#include "DesktopAudio.h"
#include "DesktopOptions.h"
#include "DesktopPlatform.h"
#include "DesktopSaveTransfer.h"
#include "DesktopWindow.h"
#include "FrameLoop.h"
#include "HeadlessLauncher.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/game/StartupScene.h"

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The game from its start-up scene until the window closes; 2 when the renderer cannot start.
// *again when the game should start over (a save was imported).
int Play(GLFWwindow* handle, const std::string& dataFolder, const presswork::GameData& data,
         const presswork::desktop::DesktopOptions& options, bool* again) {
  using namespace presswork::desktop;
  auto platformOwned = std::make_unique<DesktopPlatform>();
  DesktopPlatform* platform = platformOwned.get();
  platform->SetPersistentDataPath(dataFolder);
  DesktopWindow window;
  window.platform = platform;
  window.handle = handle;
  engine::Engine engine(std::move(platformOwned));
  StartDesktopAudio(engine);
  DesktopSaveTransfer transfer(dataFolder, data.appSettings.GetSaveFormat(), &window.sessionOver);
  window.engine = &engine;
  presswork::apps::WindowLifecycle lifecycle(engine);
  window.lifecycle = &lifecycle;
  window.UpdateSize();
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(dataFolder + "/Prefs.json"));
  presswork::apps::ClientAnalytics analytics({dataFolder, options.analyticsUrl, false});
  InstallInputCallbacks(window);

  engine::gl::GlRenderer renderer;
  if (!renderer.Init(kFontPath)) {
    std::fprintf(stderr, "presswork: the renderer could not start\n");
    return 2;
  }
  // The window is single-sampled: only what changed is drawn again (the software renderer of a
  // machine without a GPU pays for every pixel).
  renderer.SetPartialRedraw(true);
  engine.Scenes().SetBuildList(presswork::GameBuildList(data));
  engine.Scenes().LoadScene(0);
  FrameLoop loop(engine, window, renderer, options);
  const bool ran = loop.Run();
  // Leave as a phone app does: a pause (the game saves; already, when the window was hidden),
  // then the quit notice.
  if (!engine.HasQuit()) {
    lifecycle.SetHidden(true);
    engine.Quit();
  }
  window.lifecycle = nullptr;
  // The game has saved itself as it left; the import replaces that save, which becomes a backup.
  std::string importError;
  *again = ran && transfer.ApplyPendingImport(&importError);
  if (!importError.empty()) std::fprintf(stderr, "presswork: the imported save could not be written: %s\n", importError.c_str());
  return ran ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  presswork::desktop::ProcessAgeMs();
  presswork::desktop::DesktopOptions options;
  if (auto error = presswork::desktop::ParseDesktopOptions(argc, argv, options)) {
    std::fprintf(stderr, "presswork: %s\n", error->c_str());
    return 2;
  }
  if (options.headless) return presswork::desktop::ExecHeadless(argc, argv);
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
  data.data->adverts = true;

  if (!glfwInit()) {
    std::fprintf(stderr, "presswork: no window system (is DISPLAY set?); try --headless\n");
    return 2;
  }
  GLFWwindow* handle = presswork::desktop::OpenGlesWindow(options);
  if (!handle) {
    std::fprintf(stderr, "presswork: no OpenGL ES 3.0 context\n");
    glfwTerminate();
    return 2;
  }
  // The loop paces itself too, for displays where the swap does not wait.
  glfwSwapInterval(1);
  int status = 0;
  for (bool again = true; again && status == 0;) status = Play(handle, folder.path, *data.data, options, &again);
  glfwDestroyWindow(handle);
  glfwTerminate();
  return status;
}
