#include "WebClient.h"

#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "../common/WindowLifecycle.h"
#include "BrowserAnalytics.h"
#include "BrowserStorage.h"
#include "DeferredGameData.h"
#include "StartTiming.h"
#include "WebAudioDevice.h"
#include "WebSaveTransfer.h"
#include "WebPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Input.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/StateReport.h"
#include "src/automation/TestCommands.h"
#include "src/sdk/RemoteConfigSource.h"

namespace {

// EM_JS rather than EM_ASM: its arguments have names, not the $0 that -Wpedantic flags.
EM_JS(void, PressworkNoteStartFrame, (double start), {
  (Module.pressworkStartFrames = Module.pressworkStartFrames || []).push([start, performance.now() - start]);
});

}  // namespace

namespace presswork::web {
namespace {

// The mouse plays as the first finger, as on the desktop, so it pans and taps as a touch would.
constexpr int kMousePointer = 0;
// A frame after the page was throttled or hidden for long counts as this long at most, so the
// game does not jump; time away is the game's own business (it reads the wall clock on resume).
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

WebClient::WebClient() = default;
WebClient::~WebClient() = default;

bool WebClient::Start(const std::string& dataRoot, const std::string& fontPath, const std::string& remoteConfigPath) {
  // site/pre.js makes the canvas's context early with these same attributes; a change here goes
  // there too (the browser hands out the first context made, whatever a later call asks).
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_TRUE;
  // Not kept between frames: phones would pay a copy per frame. A frame the renderer skips
  // issues no drawing, so the page keeps showing the last one.
  attributes.preserveDrawingBuffer = EM_FALSE;
  context_ = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context_ <= 0) {
    engine::Log::Error("presswork: this browser offers no WebGL2 context");
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  data_ = std::make_unique<DeferredGameData>(dataRoot);
  fontPath_ = fontPath;
  remoteConfigPath_ = remoteConfigPath;
  if (!StartSession()) return false;
  InstallCallbacks();
  return true;
}

bool WebClient::StartSession() {
  auto platform = std::make_unique<WebPlatform>();
  platform_ = platform.get();
  platform_->SetPersistentDataPath(kDataFolder);
  engine_ = std::make_unique<engine::Engine>(std::move(platform));
  if (auto audio = WebAudioDevice::Open()) engine_->SetAudioDevice(std::move(audio));
  lifecycle_ = std::make_unique<apps::WindowLifecycle>(*engine_);
  UpdateCanvasSize();
  engine::Prefs::Open(std::make_unique<SyncedPrefsBackend>(std::string(kDataFolder) + "/Prefs.json"));
  // Remote values must be in place before the registry makes its markers. A bad file is logged
  // by the source and leaves every marker at its default.
  if (engine::FileExists(remoteConfigPath_))
    RemoteConfigService::Install(std::make_unique<JsonFileRemoteConfigSource>(remoteConfigPath_));
  // After the remote values, which may name the upload's address; before the first scene.
  analytics_ = std::make_unique<BrowserAnalytics>(kDataFolder);
  MarkStartStep("engine");
  if (!StartRenderer()) return false;
  MarkStartStep("renderer");
  data_->WhenLoaded([this](const GameData& data) {
    saveTransfer_ = std::make_unique<WebSaveTransfer>(kDataFolder, data.appSettings.GetSaveFormat(), &sessionOver_);
  });
  tabHidden_ = EM_ASM_INT({ return document.visibilityState === 'hidden' ? 1 : 0; }) != 0;
  engine_->Scenes().SetBuildList(data_->BuildList());
  engine_->Scenes().LoadScene(0);
  MarkStartStep("first-scene");
  if (tabHidden_) UpdateShown();
  return true;
}

void WebClient::RestartSession() {
  sessionOver_ = false;
  CancelPointers();
  // The game leaves as a page does (a pause, so it saves), then the imported save replaces it.
  lifecycle_->SetHidden(true);
  // The records so far are written; the next session's sink belongs to its own engine.
  analytics_.reset();
  engine_->Quit();
  std::string error;
  saveTransfer_->ApplyPendingImport(&error);
  if (!error.empty()) engine::Log::Error("presswork: the imported save could not be written: " + error);
  saveTransfer_.reset();
  lifecycle_.reset();
  renderer_.reset();
  engine_.reset();
  platform_ = nullptr;
  RequestStorageSync();
  lastFrameMs_ = -1;
  if (!StartSession()) engine::Log::Error("presswork: the game could not start again");
}

bool WebClient::StartRenderer() {
  // The old renderer's objects belong to the lost context; deleting them first frees their names.
  renderer_.reset();
  renderer_ = std::make_unique<engine::gl::GlRenderer>();
  if (renderer_->Init(fontPath_)) return true;
  engine::Log::Error("presswork: the renderer could not start");
  renderer_.reset();
  return false;
}

void WebClient::Frame() {
  if (sessionOver_) RestartSession();
  if (!engine_) return;
  // Once a first screen takes input (the consent window waiting for the player), the data is
  // read in the time the player takes; otherwise the scene that needs it reads it.
  if (firstInputMs_ >= 0 && !data_->Loaded()) data_->Get();
  // Hidden is a pause, as a phone app in the background: the game was told (and saved) and no
  // frames run, so no game time passes, however the browser keeps calling meanwhile.
  if (!lifecycle_->RunsFrames()) return;
  // Back from a pause, the time away is the game's offline time, not one long frame.
  if (lifecycle_->TakeResumed()) lastFrameMs_ = -1;
  const double now = emscripten_get_now();
  const double dt = lastFrameMs_ < 0 ? 0.0 : std::min((now - lastFrameMs_) / 1000.0, kMaxFrameSeconds);
  lastFrameMs_ = now;
  const bool timing = firstInteractiveMs_ < 0;
  engine_->Frame(dt);
  if (contextLost_ || !renderer_) return;
  renderer_->Render(width_, height_);
  ++framesDrawn_;
  if (timing) NoteStartFrame(now);
  if (firstInteractiveMs_ < 0 && automation::LevelTakesTouches()) {
    firstInteractiveMs_ = emscripten_get_now();
    char line[96];
    std::snprintf(line, sizeof line, "presswork: first interactive frame at %.0f ms", firstInteractiveMs_);
    engine::Log::Info(line);
  }
}

void WebClient::NoteStartFrame(double frameStart) {
  // Until the level takes input, each frame's start and length, for the start's breakdown.
  PressworkNoteStartFrame(frameStart);
  if (framesDrawn_ == 1) MarkStartStep("first-frame");
  if (firstInputMs_ < 0 && TapWouldBeTaken()) {
    firstInputMs_ = emscripten_get_now();
    AnnounceFirstInput();
    char line[96];
    std::snprintf(line, sizeof line, "presswork: first frame taking a tap at %.0f ms", firstInputMs_);
    engine::Log::Info(line);
  }
}

void WebClient::LeavePage() {
  if (!lifecycle_) return;
  pageGone_ = true;
  UpdateShown();
}

void WebClient::ReturnToPage() {
  if (!lifecycle_) return;
  pageGone_ = false;
  UpdateShown();
}

// ---------------------------------------------------------------- page events

void WebClient::InstallCallbacks() {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  // Moves and releases are followed outside the canvas too, so a drag that leaves it ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnFocus);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
  emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, OnContextRestored);
}

void WebClient::UpdateCanvasSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  cssWidth_ = std::max(cssW, 1.0);
  cssHeight_ = std::max(cssH, 1.0);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
  // Setting a canvas's size clears it even when the size stays, and the renderer does not redraw
  // a frame that looks the same: the size is set only when it changes.
  int current[2] = {0, 0};
  emscripten_get_canvas_element_size(kCanvas, &current[0], &current[1]);
  if (current[0] != width || current[1] != height) emscripten_set_canvas_element_size(kCanvas, width, height);
  width_ = width;
  height_ = height;
  platform_->SetCanvasSize(width_, height_, ratio);
  engine::Screen::SetSize(width_, height_);
}

engine::Vector2 WebClient::ToScreen(double cssX, double cssY) const {
  const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
  return {static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy)};
}

int WebClient::SlotOf(long browserId) const {
  for (int i = 0; i < kMaxTouches; ++i)
    if (touches_[i].used && touches_[i].browserId == browserId) return i;
  return -1;
}

int WebClient::FreeSlot() const {
  for (int i = 0; i < kMaxTouches; ++i)
    if (!touches_[i].used) return i;
  return -1;
}

void WebClient::CancelPointers() {
  for (int i = 0; i < kMaxTouches; ++i)
    if (touches_[i].used) {
      touches_[i].used = false;
      engine::Input::QueuePointerCancel(i);
    }
  if (mouseDown_) {
    mouseDown_ = false;
    engine::Input::QueuePointerCancel(kMousePointer);
  }
}

void WebClient::UpdateShown() {
  const bool hidden = tabHidden_ || pageGone_;
  if (hidden)
    CancelPointers();
  else
    lifecycle_->SetFocused(true);  // a page comes back to the front with the focus
  lifecycle_->SetHidden(hidden);
}

EM_BOOL WebClient::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  WebClient& client = *static_cast<WebClient*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    if (!t.isChanged) continue;
    const engine::Vector2 p = client.ToScreen(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
    int slot = client.SlotOf(t.identifier);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (slot >= 0 || (slot = client.FreeSlot()) < 0) continue;
      client.touches_[slot] = {true, t.identifier};
      engine::Input::QueuePointerDown(slot, p);
    } else if (slot < 0) {
      continue;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      engine::Input::QueuePointerMove(slot, p);
    } else {
      client.touches_[slot].used = false;
      if (type == EMSCRIPTEN_EVENT_TOUCHEND) engine::Input::QueuePointerUp(slot, p);
      else engine::Input::QueuePointerCancel(slot);
    }
  }
  // Taken: no scrolling, zooming or mouse events made up from the touch.
  return EM_TRUE;
}

EM_BOOL WebClient::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  WebClient& client = *static_cast<WebClient*>(self);
  if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  // The canvas covers the page from its top-left corner, so page coordinates are canvas ones.
  const engine::Vector2 p = client.ToScreen(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !client.mouseDown_) {
    client.mouseDown_ = true;
    engine::Input::QueuePointerDown(kMousePointer, p);
    return EM_TRUE;
  }
  if (!client.mouseDown_) return EM_FALSE;  // a finger exists only while it touches
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    engine::Input::QueuePointerMove(kMousePointer, p);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    client.mouseDown_ = false;
    engine::Input::QueuePointerUp(kMousePointer, p);
  }
  return EM_TRUE;
}

EM_BOOL WebClient::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  WebClient& client = *static_cast<WebClient*>(self);
  client.tabHidden_ = event->hidden != 0;
  client.UpdateShown();
  return EM_FALSE;
}

EM_BOOL WebClient::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
  WebClient& client = *static_cast<WebClient*>(self);
  if (type == EMSCRIPTEN_EVENT_BLUR) client.CancelPointers();
  // A visible page keeps playing without focus (another window over it); only hiding pauses.
  client.lifecycle_->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
  return EM_FALSE;
}

EM_BOOL WebClient::OnResize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<WebClient*>(self)->UpdateCanvasSize();
  return EM_FALSE;
}

EM_BOOL WebClient::OnContextLost(int, const void*, void* self) {
  static_cast<WebClient*>(self)->contextLost_ = true;
  engine::Log::Warning("presswork: the WebGL context was lost; waiting for it to come back");
  // Taken (the default is prevented), so the browser may restore the context.
  return EM_TRUE;
}

EM_BOOL WebClient::OnContextRestored(int, const void*, void* self) {
  WebClient& client = *static_cast<WebClient*>(self);
  emscripten_webgl_make_context_current(client.context_);
  client.contextLost_ = !client.StartRenderer();
  if (!client.contextLost_) engine::Log::Info("presswork: the WebGL context is back");
  return EM_TRUE;
}

// ---------------------------------------------------------------- automation

void WebClient::ImportPicked(const std::string& path, const std::string& name) {
  if (saveTransfer_) saveTransfer_->Picked(path, name);
}

std::string WebClient::StateText() { return automation::FullStateText(*engine_); }

std::string WebClient::Command(std::string_view line) {
  // First: it also refuses lines that are not UTF-8, which the error below would echo.
  if (auto answer = automation::AnswerTestCommand(engine_->GetPlatform(), line)) return *answer;
  return nlohmann::json{{"ok", false}, {"error", "unknown command '" + std::string(line) + "'"}}.dump();
}

std::string WebClient::AnalyticsJson() { return analytics_ ? analytics_->RecordsJson() : std::string("[]"); }

std::optional<engine::Vector2> WebClient::CssPointOf(const std::string& path, std::string* error) {
  const auto point = automation::TouchPointOf(path, error);
  if (!point) return std::nullopt;
  return engine::Vector2{static_cast<float>(point->x * cssWidth_ / width_),
                         static_cast<float>((height_ - point->y) * cssHeight_ / height_)};
}

}  // namespace presswork::web
