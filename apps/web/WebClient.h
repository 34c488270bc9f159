#pragma once
// The game in a browser page: the engine with the web platform, the renderer on the page's
// WebGL2 canvas, touch and mouse as pointers, and the page's life cycle as the application's.
// One client exists per page; the page's main loop calls Frame() once per display frame.

#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Engine;
namespace gl {
class GlRenderer;
}
}  // namespace engine

namespace presswork::apps {
class WindowLifecycle;
}

namespace presswork::web {

class BrowserAnalytics;
class DeferredGameData;
class WebPlatform;
class WebSaveTransfer;

class WebClient {
 public:
  static constexpr const char* kCanvas = "#canvas";
  // Fingers the client follows at once; more are ignored until one lifts.
  static constexpr int kMaxTouches = 10;

  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Makes the WebGL2 context, starts the engine and loads the first scene. The remote
  // configuration values come from the JSON file at remoteConfigPath when the page could fetch
  // one (otherwise every value keeps its default). A line on the console and false when the page
  // cannot run the game.
  // The authored data under dataRoot is read once the game first needs it (DeferredGameData).
  bool Start(const std::string& dataRoot, const std::string& fontPath, const std::string& remoteConfigPath);
  void Frame();

  // The page is going away (pagehide): the game pauses, so it saves.
  void LeavePage();
  // The page came back from the back/forward cache.
  void ReturnToPage();
  // The file picker of "Import save" wrote the chosen file at path (empty: refused unread).
  void ImportPicked(const std::string& path, const std::string& name);

  // Automation: the same state the driver reports, and the point of an object in CSS pixels
  // from the canvas's top-left corner (where a finger would touch it).
  std::string StateText();
  // A test command line ("clock <seconds>", "debug balance <currency> <amount>") and its reply.
  std::string Command(std::string_view line);
  std::optional<engine::Vector2> CssPointOf(const std::string& path, std::string* error);
  // The analytics records kept in the page, as a JSON array.
  std::string AnalyticsJson();
  long FramesDrawn() const { return framesDrawn_; }
  // Milliseconds since the page's navigation started, at the first drawn frame in which the
  // level took input and waited for the player or played; negative until then.
  double FirstInteractiveMs() const { return firstInteractiveMs_; }
  // Milliseconds since the page's navigation started, at the first drawn frame in which a tap
  // would be taken: the consent window's Agree button on a first visit, else the level's.
  double FirstInputMs() const { return firstInputMs_; }

 private:
  struct TouchSlot {
    bool used = false;
    long browserId = 0;
  };

  void InstallCallbacks();
  // The start's timeline, frame by frame until the level takes input.
  void NoteStartFrame(double frameStart);
  void UpdateCanvasSize();
  // A hidden tab or a page gone to the back/forward cache is a pause.
  void UpdateShown();
  void CancelPointers();
  // Canvas CSS pixels (origin top-left) to screen pixels (origin bottom-left).
  engine::Vector2 ToScreen(double cssX, double cssY) const;
  int SlotOf(long browserId) const;
  int FreeSlot() const;

  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL OnResize(int type, const EmscriptenUiEvent* event, void* self);
  static EM_BOOL OnContextLost(int type, const void* reserved, void* self);
  static EM_BOOL OnContextRestored(int type, const void* reserved, void* self);
  // A fresh renderer on the current context: its shaders, buffers and atlases.
  bool StartRenderer();
  // The game from its start-up scene: a new engine on the page's canvas and data folder.
  bool StartSession();
  // An imported save waits: the running game leaves (and saves), the import becomes the save,
  // and the game starts again on it.
  void RestartSession();

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::gl::GlRenderer> renderer_;
  WebPlatform* platform_ = nullptr;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::string fontPath_;
  std::string remoteConfigPath_;
  std::unique_ptr<DeferredGameData> data_;
  std::unique_ptr<WebSaveTransfer> saveTransfer_;
  bool sessionOver_ = false;
  // Phones drop a page's WebGL context under memory pressure or in the background. The game
  // plays on without drawing until the browser gives the context back.
  bool contextLost_ = false;
  int width_ = 1, height_ = 1;         // drawing buffer, device pixels
  double cssWidth_ = 1, cssHeight_ = 1;
  double lastFrameMs_ = -1;
  std::unique_ptr<apps::WindowLifecycle> lifecycle_;
  std::unique_ptr<BrowserAnalytics> analytics_;
  bool tabHidden_ = false, pageGone_ = false;
  bool mouseDown_ = false;
  TouchSlot touches_[kMaxTouches];
  long framesDrawn_ = 0;
  double firstInteractiveMs_ = -1;
  double firstInputMs_ = -1;
};

}  // namespace presswork::web
