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

// "clock <seconds>": moves the wall clock (UTC and local) forwards or back by that much.
TestCommandResult MoveClock(engine::Platform& platform, std::string_view seconds);
// "debug balance <currency> <amount>": sets a wallet currency's balance (`Money`, `Gold`, ...)
// without wallet events or totals.
TestCommandResult SetBalance(std::string_view currency, std::string_view amount);

// Either command given as a whole line, answered as one JSON line ({"ok":true,...} or
// {"ok":false,"error":...}); null for any other line.
std::optional<std::string> AnswerTestCommand(engine::Platform& platform, std::string_view line);

}  // namespace presswork::automation
