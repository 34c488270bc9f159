// presswork-web: the game in a browser page. The page (site/index.html, site/pre.js) mounts the
// IndexedDB data folder and loads it, and fetches remote-config.json, before main runs; main
// starts the game and hands the frames to the browser's display loop. The authored data and the
// font are embedded at /data and /fonts; the data is read once the game first needs it.

#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "BrowserStorage.h"
#include "StartTiming.h"
#include "WebClient.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace {

using presswork::web::WebClient;

constexpr const char* kDataRoot = "/data";
constexpr const char* kFontPath = "/fonts/DejaVuSans.ttf";
// Written by the page when it could fetch remote-config.json.
constexpr const char* kRemoteConfigPath = "/remote-config.json";

// The page's one game. The browser owns the loop, so the client outlives main and is never
// destroyed: a page ends by being closed, with the pause (and its save) already sent.
WebClient* client = nullptr;

void RunFrame() { client->Frame(); }

// Log lines go to the console at their own level, so warnings stand out in the page's tools.
void LogToConsole(engine::LogType type, std::string_view message) {
  const int level = type == engine::LogType::Error || type == engine::LogType::Exception ? EM_LOG_ERROR
                    : type == engine::LogType::Warning                                   ? EM_LOG_WARN
                                                                                         : EM_LOG_CONSOLE;
  emscripten_log(level, "[%s] %.*s", engine::LogTypeName(type), static_cast<int>(message.size()), message.data());
}

}  // namespace

// The page's automation and life-cycle hooks (site/pre.js wraps them as window.presswork).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* presswork_state() {
  static std::string text;
  text = client ? client->StateText() : std::string(R"({"ok":false,"error":"the game is not running"})");
  return text.c_str();
}

// {"ok":true,"x":..,"y":..} in CSS pixels from the canvas's top-left corner, or the reason.
EMSCRIPTEN_KEEPALIVE const char* presswork_point_of(const char* path) {
  static std::string text;
  std::string error = "the game is not running";
  const auto point = client ? client->CssPointOf(path ? path : "", &error) : std::nullopt;
  text = point ? nlohmann::json{{"ok", true}, {"x", point->x}, {"y", point->y}}.dump()
               : nlohmann::json{{"ok", false}, {"error", error}}.dump();
  return text.c_str();
}

// "clock <seconds>", "debug balance <currency> <amount>" or "debug set <key> <value> [kind]", for
// tests that skip ahead; the reply as the driver gives it.
EMSCRIPTEN_KEEPALIVE const char* presswork_command(const char* line) {
  static std::string text;
  text = client ? client->Command(line ? line : "") : std::string(R"({"ok":false,"error":"the game is not running"})");
  return text.c_str();
}

// The analytics records kept in the page, oldest first, as a JSON array of record objects.
EMSCRIPTEN_KEEPALIVE const char* presswork_analytics() {
  static std::string text;
  text = client ? client->AnalyticsJson() : std::string("[]");
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double presswork_frames_drawn() { return client ? static_cast<double>(client->FramesDrawn()) : 0; }
EMSCRIPTEN_KEEPALIVE double presswork_first_interactive_ms() { return client ? client->FirstInteractiveMs() : -1; }
EMSCRIPTEN_KEEPALIVE double presswork_first_input_ms() { return client ? client->FirstInputMs() : -1; }

// The file picker of "Import save" wrote the chosen file at path ("" when it was too large).
EMSCRIPTEN_KEEPALIVE void presswork_import_picked(const char* path, const char* name) {
  if (client) client->ImportPicked(path ? path : "", name ? name : "");
}

EMSCRIPTEN_KEEPALIVE void presswork_page_hide() {
  if (client) client->LeavePage();
}
EMSCRIPTEN_KEEPALIVE void presswork_page_show() {
  if (client) client->ReturnToPage();
}

}  // extern "C"

int main() {
  presswork::web::MarkStartStep("main");
  engine::Logger::Get().SetSink(LogToConsole);
  if (auto error = engine::DataFolder::Prepare(presswork::web::kDataFolder)) {
    engine::Log::Error("presswork: " + *error);
    return 2;
  }
  client = new WebClient();
  if (!client->Start(kDataRoot, kFontPath, kRemoteConfigPath)) return 2;
  // 0 frames per second: the browser's display rate (requestAnimationFrame).
  emscripten_set_main_loop(RunFrame, 0, false);
  return 0;
}
