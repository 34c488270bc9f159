#pragma once
// The two short cuts that every client's automation offers a test, so that a session reaches a
// late part of the game without hours of play: moving the wall clock (town timers, time away)
// and setting a wallet balance. Neither presses a button nor buys anything; everything the
// player does still goes through the finger.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Platform;
}

namespace presswork::automation {

struct TestCommandResult {
  bool ok = false;
  std::string error;  // when not ok, one line
  double clockOffset = 0;  // after `clock`: the total offset
};

// A finite decimal number and nothing else: how every number of the automation's commands reads.
std::optional<double> ParseNumber(std::string_view text);

// How far `clock` may move the wall clock from the real one, either way: beyond a century the
// game's dates and timers overflow long before any test needs them.
inline constexpr double kMaxClockOffsetSeconds = 100 * 365.25 * 24 * 3600;

// "clock <seconds>": moves the wall clock (UTC and local) forwards or back by that much, as long
// as the total offset stays within kMaxClockOffsetSeconds.
TestCommandResult MoveClock(engine::Platform& platform, std::string_view seconds);
// "debug balance <currency> <amount>": sets a wallet currency's balance (`Money`, `Gold`, ...)
// without wallet events or totals.
TestCommandResult SetBalance(std::string_view currency, std::string_view amount);
// "debug set <key> <value> [int32|int64|float|bool|string]": stores the value in the save data as
// that kind (int64 when left out), so a test can make the save of an older game, such as one
// whose warehouse building was offered ("Construction_WareHouse_ConstructionState" as an int32).
// Whole numbers must fit their kind; bools read true, false, 1 or 0.
TestCommandResult SetSaveValue(std::string_view key, std::string_view value, std::string_view kind = "int64");
inline constexpr const char* kSetSaveValueUsage = "usage: debug set <key> <value> [int32|int64|float|bool|string]";

// Replies are JSON, which holds only UTF-8, and most of them echo the command: a line of other
// bytes is refused whole before anything reads it. The refusal's JSON line, or null for a
// readable line.
inline constexpr const char* kNotUtf8Error = "the command is not valid UTF-8";
std::optional<std::string> RefuseUnreadableLine(std::string_view line);

// Any of these commands given as a whole line, or any line that is not UTF-8 (refused as above),
// answered as one JSON line ({"ok":true,...} or {"ok":false,"error":...}); null for any other
// line.
std::optional<std::string> AnswerTestCommand(engine::Platform& platform, std::string_view line);

}  // namespace presswork::automation
