/*
 * Runs the headless game and turns protocol lines into engine calls. The constructor hooks the
 * logger and brings the game up; Execute then splits a line, dispatches on its first word and
 * answers with one Reply. Game time passes only when a command or the bot runs frames, so queued
 * input and clock changes wait for that. Log lines collect in logLines_ until a state command
 * reports and clears them. The engine is made before the analytics and outlives them at shutdown,
 * and the log sink is given back last.
 */
#include "CliSession.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "../common/ClientAnalytics.h"
#include "CommandParsing.h"
#include "RemoteConfigOption.h"
#include "src/automation/Finger.h"
#include "src/automation/SdkReport.h"
#include "src/sdk/core/ZephelCore.h"
#include "src/automation/StateReport.h"
#include "src/automation/TestCommands.h"
#include "engine/ui/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Utf8.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "src/game/StartupScene.h"
#include "src/automation/Bot.h"
#include "src/app/states/GameStateSystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork::cli {
namespace {
// Commands are refused unless they are UTF-8, but a reply also carries log lines and object
// names, which may hold any bytes a save file had: those are replaced, never thrown over.
std::string Dump(const nlohmann::json& body) {
  // An indent of -1 gives compact output, and JSON escapes newlines inside strings, so a reply is
  // always one line.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
Reply Ok(const nlohmann::json& body) { return Reply{Dump(body), true, false, {}}; }
Reply Error(const std::string& message) {
  // The message goes out twice, inside the JSON and as plain text, so main can write it to
  // standard error without parsing the reply.
  return Reply{Dump(nlohmann::json{{"ok", false}, {"error", message}}), false, false, message};
}

std::unique_ptr<engine::HeadlessPlatform> PlatformFor(const CliOptions& options) {
  engine::DeviceFacts facts;
  facts.screenWidth = options.screenWidth;
  facts.screenHeight = options.screenHeight;
  return std::make_unique<engine::HeadlessPlatform>(facts);
}

// Also the length of a drag command that names no frame count.
constexpr int kPanFrames = 10;
// The SDK's start takes two frames when nobody is asked; a few more cover any package's.
constexpr int kMostStartFrames = 10;
// Small enough that Drag can narrow its 64-bit count to int without loss.
constexpr int kMostDragFrames = 10'000;
}  // namespace

// The options are copied because RestartWithWarehouse runs StartGame again long after the
// constructor. The sink is set before the game starts, so start-up messages are caught too.
CliSession::CliSession(const CliOptions& options) : options_(options) {
  // Log lines go to standard error as they come and are kept for the next state report.
  previousSink_ = engine::Logger::Get().SetSink([this](engine::LogType type, std::string_view message) {
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", engine::LogTypeName(type), static_cast<int>(message.size()), message.data());
    // Once 10,000 lines are waiting, newer ones are dropped from the report until the next state
    // command empties the list; standard error still gets them.
    if (logLines_.size() < kMaxKeptLogLines) logLines_.push_back({type, std::string(message)});
  });
  StartGame();
}

// Runs once from the constructor and possibly again from RestartWithWarehouse. On the second run
// the new ClientAnalytics installs its sink before the assignment destroys the old one, whose
// destructor then sees a sink that isn't its own and leaves it in place.
void CliSession::StartGame() {
  engine_ = std::make_unique<engine::Engine>(PlatformFor(options_));
  // With no data folder the session runs without a persistent path, a Prefs file or analytics.
  if (!options_.dataFolder.empty()) {
    engine_->GetPlatform().SetPersistentDataPath(options_.dataFolder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(options_.dataFolder + "/Prefs.json"));
  }
  // Remote values must be in place before the registry makes its markers.
  if (!options_.remoteConfigFile.empty()) InstallRemoteConfigFile(options_.remoteConfigFile);
  // Before the first scene, so no record of the game goes elsewhere; after the remote values,
  // which may name the upload's address.
  if (!options_.dataFolder.empty())
    analytics_ = std::make_unique<apps::ClientAnalytics>(
        apps::ClientAnalyticsOptions{options_.dataFolder, options_.analyticsUrl, options_.analyticsStdout});
  engine_->Scenes().SetBuildList(presswork::GameBuildList(options_.gameData));
  engine_->Scenes().LoadScene(0);
  // The SDK starts its packages on the first frame and hands over to the start-up scene on the
  // next: frames of no length until the game is up before the first command, or until the SDK
  // waits for the player (the consent or the update window), who answers by touch.
  for (int i = 0; i < kMostStartFrames; ++i) {
    // If neither condition below is met within ten frames the loop just ends, without an error,
    // and commands run against whatever has started by then.
    engine_->Frame(0);
    if ((ZephelCore::IsInitialized() && engine_->Scenes().GetSceneByName("Startup")) || automation::SdkWaitsForPlayer()) break;
  }
}

void CliSession::RestartWithWarehouse() {
  constexpr const char* kKey = "Construction_WareHouse_ConstructionState";
  const presswork::SaveSystem* save = presswork::Vantor::FindSystem<presswork::SaveSystem>();
  // A save that already has a state above 0 under this key is kept as it is, and the game isn't
  // restarted.
  if (save && save->Get<int32_t>(kKey, 0) > 0) return;
  automation::SetSaveValue(kKey, "1", "int32");
  // The new value lives in the running game's save, so the game is paused first, as when a player
  // leaves, to get it stored before the restart reads the save again.
  engine_->NotifyPause(true);
  engine_->Quit();
  // Reset explicitly, because the assignment in StartGame would otherwise build the new engine
  // while the old one still exists.
  engine_.reset();
  StartGame();
}

// The analytics go first because their destructor unhooks its sink only while an engine exists.
// The log sink captures this session, so it must be replaced before the members die, but only
// after the engine is gone, so that messages from its teardown are still handled.
CliSession::~CliSession() {
  analytics_.reset();
  engine_.reset();
  engine::Logger::Get().SetSink(std::move(previousSink_));
}

// The words are views into line, so the caller's text must stay alive until the reply is made.
// Each command checks its word count before it acts.
Reply CliSession::Execute(std::string_view line) {
  if (!engine::IsValidUtf8(line)) return Error(automation::kNotUtf8Error);
  const auto words = SplitWords(line);
  if (words.empty()) return Error("empty command");
  const std::string_view command = words[0];
  if (command == "advance") {
    if (words.size() != 2) return Error("usage: advance <seconds>");
    return Advance(words[1]);
  }
  if (command == "frames") {
    if (words.size() != 2) return Error("usage: frames <count>");
    const auto count = ParseInteger(words[1]);
    // Zero is accepted and runs nothing. Ten million frames at the default 1/60 second are about
    // 46 hours of game time.
    if (!count || *count < 0 || *count > 10'000'000) return Error("frames: '" + std::string(words[1]) + "' is not a frame count");
    for (int64_t i = 0; i < *count; ++i) engine_->Frame(options_.frameStep);
    return Ok({{"ok", true}, {"frames", *count}});
  }
  if (command == "clock") {
    if (words.size() != 2) return Error("usage: clock <seconds>");
    // This moves the platform's clock without running a frame; a following advance or frames lets
    // the game act on it.
    const automation::TestCommandResult moved = automation::MoveClock(engine_->GetPlatform(), words[1]);
    if (!moved.ok) return Error(moved.error);
    return Ok({{"ok", true}, {"clockOffset", moved.clockOffset}});
  }
  if (command == "tap" || command == "tap-at" || command == "press" || command == "release" ||
      command == "move" || command == "pan" || command == "drag")
    return Pointer(words);
  if (command == "state") {
    if (words.size() != 1) return Error("usage: state");
    return State();
  }
  if (command == "pause" || command == "resume") {
    if (words.size() != 1) return Error("usage: " + std::string(command));
    engine_->NotifyPause(command == "pause");
    return Ok({{"ok", true}, {"paused", command == "pause"}});
  }
  if (command == "debug") {
    // Refused before the words are looked at, so even a malformed debug line gets this answer when
    // the flag is off.
    if (!options_.debug) return Error("debug commands need --debug");
    return Debug(words);
  }
  if (command == "quit") {
    engine_->Quit();
    Reply reply = Ok({{"ok", true}, {"quit", true}});
    // The flag ends the loop in main; the engine object itself lives on until the session is
    // destroyed.
    reply.quit = true;
    return reply;
  }
  return Error("unknown command '" + std::string(command) + "'");
}

Reply CliSession::Advance(std::string_view argument) {
  const auto seconds = ParseSeconds(argument);
  if (!seconds) return Error("advance: '" + std::string(argument) + "' is not a number of seconds");
  if (*seconds < 0) return Error("advance: seconds can't be negative");
  if (*seconds > kMaxAdvanceSeconds) return Error("advance: at most 604800 seconds at a time");
  // Whole frames of the configured step, then one shorter frame for any remainder, so the
  // clocks move by exactly the asked time.
  const double step = options_.frameStep;
  // The small addend absorbs floating-point error: 0.3 / 0.1 comes out just under 3, and a bare
  // floor would give 2 frames.
  const auto whole = static_cast<uint64_t>(std::floor(*seconds / step + 1e-9));
  for (uint64_t i = 0; i < whole; ++i) engine_->Frame(step);
  const double rest = *seconds - static_cast<double>(whole) * step;
  uint64_t frames = whole;
  // With a step of 0.1, advancing 0.25 runs two whole frames and one of 0.05, so three are
  // reported. Advancing 0.3 leaves a tiny negative rest, which must not become a frame.
  if (rest > 1e-9) {
    engine_->Frame(rest);
    ++frames;
  }
  return Ok({{"ok", true}, {"advanced", *seconds}, {"frames", frames}});
}

// Handles a single finger. tap finds its point from an object path and drag has its own parser;
// the others share the two-number form below.
Reply CliSession::Pointer(const std::vector<std::string_view>& words) {
  const std::string_view command = words[0];
  if (command == "tap") {
    if (words.size() != 2) return Error("usage: tap <object path>");
    // Only what a finger could touch: on screen and not under something else.
    std::string error;
    const auto point = automation::TouchPointOf(words[1], &error);
    if (!point) return Error(error);
    automation::Tap(*engine_, *point, options_.frameStep);
    return Ok({{"ok", true}, {"tapped", std::string(words[1])}, {"at", {point->x, point->y}}});
  }
  if (command == "drag") return Drag(words);
  if (words.size() != 3) return Error("usage: " + std::string(command) + (command == "pan" ? " <dx> <dy>" : " <x> <y>"));
  // ParseSeconds serves here as a plain number parser: fractions are allowed, and negative values
  // too, which pan needs to go left or up or down as the axes demand.
  const auto x = ParseSeconds(words[1]);
  const auto y = ParseSeconds(words[2]);
  if (!x || !y) return Error(std::string(command) + ": '" + std::string(words[1]) + " " + std::string(words[2]) +
                             "' is not a pair of pixel numbers");
  const engine::Vector2 p{static_cast<float>(*x), static_cast<float>(*y)};
  if (command == "tap-at") {
    automation::Tap(*engine_, p, options_.frameStep);
  } else if (command == "pan") {
    // On the default 1080x1920 screen the finger starts at (540, 960), so "pan 0 -300" drags it to
    // (540, 660).
    const engine::Vector2 centre{static_cast<float>(engine::Screen::Width()) * 0.5f,
                                 static_cast<float>(engine::Screen::Height()) * 0.5f};
    automation::Drag(*engine_, centre, centre + p, kPanFrames, options_.frameStep);
  } else if (command == "press") {
    // press, move and release only queue an event, all for pointer 0, so together they act as one
    // finger. No frame is run here; the script has to follow with advance or frames.
    engine::Input::QueuePointerDown(0, p);
  } else if (command == "release") {
    engine::Input::QueuePointerUp(0, p);
  } else {
    engine::Input::QueuePointerMove(0, p);
  }
  return Ok({{"ok", true}, {command == "pan" ? "by" : "at", {p.x, p.y}}});
}

// Every number is checked before the finger moves, so a bad argument leaves the game untouched.
// "drag 0 0 0 500 20" takes 20 frames; without the last word it takes 10.
Reply CliSession::Drag(const std::vector<std::string_view>& words) {
  if (words.size() != 5 && words.size() != 6) return Error("usage: drag <x0> <y0> <x1> <y1> [frames]");
  float v[4];
  for (int i = 0; i < 4; ++i) {
    const auto n = ParseSeconds(words[1 + i]);
    if (!n) return Error("drag: '" + std::string(words[1 + i]) + "' is not a pixel number");
    v[i] = static_cast<float>(*n);
  }
  int64_t frames = kPanFrames;
  if (words.size() == 6) {
    const auto n = ParseInteger(words[5]);
    if (!n || *n < 1 || *n > kMostDragFrames) return Error("drag: frames must be a whole number from 1 to 10000");
    frames = *n;
  }
  automation::Drag(*engine_, {v[0], v[1]}, {v[2], v[3]}, static_cast<int>(frames), options_.frameStep);
  return Ok({{"ok", true}, {"from", {v[0], v[1]}}, {"to", {v[2], v[3]}}, {"frames", frames}});
}

// balance and upgrade are tried first because they report their own failures; set and get need the
// save system, so its check sits between the two groups.
Reply CliSession::Debug(const std::vector<std::string_view>& words) {
  if (words.size() == 4 && words[1] == "balance") {
    const automation::TestCommandResult set = automation::SetBalance(words[2], words[3]);
    return set.ok ? Ok({{"ok", true}}) : Error(set.error);
  }
  if (words.size() == 3 && words[1] == "upgrade") return DebugUpgrade(words[2]);
  presswork::SaveSystem* save = presswork::Vantor::FindSystem<presswork::SaveSystem>();
  if (!save) return Error("debug: the save system is not running");
  if ((words.size() == 4 || words.size() == 5) && words[1] == "set") {
    const automation::TestCommandResult set =
        automation::SetSaveValue(words[2], words[3], words.size() == 5 ? words[4] : "int64");
    return set.ok ? Ok({{"ok", true}}) : Error(set.error);
  }
  if (words.size() == 3 && words[1] == "get") {
    const SaveValue* value = save->Data().FindValue(words[2]);
    if (!value) return Error("debug get: no value under '" + std::string(words[2]) + "'");
    // Both integer widths are answered as a JSON number; a value of another kind is an error that
    // names the kind.
    if (const auto* i = std::get_if<int32_t>(value)) return Ok({{"ok", true}, {"value", *i}});
    if (const auto* l = std::get_if<int64_t>(value)) return Ok({{"ok", true}, {"value", *l}});
    return Error("debug get: '" + std::string(words[2]) + "' holds a " + std::string(SaveValueKindName(KindOf(*value))) +
                 ", not a whole number");
  }
  return Error(
      "usage: debug set <key> <value> [int32|int64|float|bool|string] | debug get <key> | debug balance <currency> <amount> | debug upgrade "
      "<menu upgrade>");
}

// A menu purchase by the same rules as the menu's buy button, for sessions before the menu exists.
Reply CliSession::DebugUpgrade(std::string_view name) {
  auto* menu = presswork::Vantor::FindSystem<presswork::MenuUpgradeSystem>();
  if (!menu) return Error("debug upgrade: the menu upgrades are not running");
  for (presswork::MenuUpgradeType type : presswork::kLeveledMenuUpgrades) {
    if (presswork::MenuUpgradeTypeName(type) != name) continue;
    // The price has to be read before buying, since afterwards NextPrice would speak of the
    // following level. The level in the reply is read after the purchase, so it is the new one.
    const float price = menu->NextPrice(type);
    if (!menu->BuyUpgrade(type)) return Error("debug upgrade: " + std::string(name) + " cannot be bought now");
    return Ok({{"ok", true}, {"upgrade", std::string(name)}, {"price", price}, {"level", menu->StoredLevel(type)}});
  }
  return Error("debug upgrade: '" + std::string(name) + "' is not a menu upgrade");
}

void CliSession::RunBot(double seconds, uint32_t seed) {
  // This must come before the bot is made: the bot is handed a reference to the engine, and a
  // restart destroys that engine.
  if (options_.botWarehouse) RestartWithWarehouse();
  presswork::Bot bot(*engine_, seed, options_.frameStep, [](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so a program reading through a pipe sees each event as it happens.
    std::fflush(stdout);
  });
  bot.Run(seconds);
  // Leave as a player would, so the save holds the session.
  engine_->NotifyPause(true);
}

Reply CliSession::State() {
  nlohmann::json state = automation::FullState(*engine_);
  // Logs are gathered after FullState, so messages written while building the report are included.
  // Clearing them means each line is reported once.
  nlohmann::json logs = nlohmann::json::array();
  for (const auto& line : logLines_) logs.push_back({{"type", engine::LogTypeName(line.type)}, {"message", line.message}});
  logLines_.clear();
  state["logs"] = std::move(logs);
  return Ok(state);
}

}  // namespace presswork::cli
