/*
 * Turns a line of text into a change to the clock, a currency balance or a save value.
 * AnswerTestCommand checks the encoding, splits the line into words, picks the handler by the
 * first one or two and wraps its result in a JSON reply. An empty result means the line is none of
 * these commands and is left to the caller. The handlers check their arguments before they write,
 * so a badly formed value changes nothing.
 */
#include "src/automation/TestCommands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <vector>
#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/storage/Utf8.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/CurrencyType.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/systems/Vantor.h"

namespace presswork::automation {

namespace {

TestCommandResult Failure(std::string error) { return {false, std::move(error), 0}; }

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty() || text.size() > 64) return std::nullopt;
  // strtod needs a terminating zero, which a view does not promise, hence the copy.
  const std::string s(text);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The whole text must be used, so "12x" is refused. The finite test turns away "inf", "nan" and
  // numbers too large for a double, such as "1e999".
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

TestCommandResult MoveClock(engine::Platform& platform, std::string_view seconds) {
  const auto delta = ParseNumber(seconds);
  if (!delta) return Failure("clock: '" + std::string(seconds) + "' is not a number of seconds");
  // The seconds add to the offset already set: two moves of 60 leave the clock 120 ahead, and a
  // negative number takes it back. The limit applies to the sum, not to the single move.
  const double offset = platform.ClockOffset() + *delta;
  // Written as a negated "at most" so that a NaN, which fails every comparison, would be refused
  // as well.
  if (!(std::abs(offset) <= kMaxClockOffsetSeconds))
    return Failure("clock: the clock may move at most 100 years from the real one");
  platform.SetClockOffset(offset);
  return {true, {}, platform.ClockOffset()};
}

TestCommandResult SetBalance(std::string_view currency, std::string_view amount) {
  auto* wallet = Vantor::FindSystem<CurrencySystem>();
  const auto type = CurrencyTypeFromName(currency);
  const auto value = ParseNumber(amount);
  if (!wallet) return Failure("debug balance: the wallet is not running");
  if (!type) return Failure("debug balance: '" + std::string(currency) + "' is not a currency");
  // Zero is a valid amount; only negative or unreadable ones are refused.
  if (!value || *value < 0) return Failure("debug balance: '" + std::string(amount) + "' is not an amount");
  if (!wallet->SetBalance(*type, *value)) return Failure("debug balance: '" + std::string(currency) + "' has no balance");
  return {true, {}, 0};
}

namespace {

template <class Int>
std::optional<Int> ParseWhole(std::string_view text) {
  Int v = 0;
  // from_chars skips no spaces, takes no leading plus and reports overflow, so "2147483648" fails
  // as a 32-bit number instead of wrapping round.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace

TestCommandResult SetSaveValue(std::string_view key, std::string_view value, std::string_view kind) {
  auto* save = Vantor::FindSystem<SaveSystem>();
  if (!save) return Failure("debug set: the save system is not running");
  const auto refuse = [&](const char* what) {
    return Failure("debug set: '" + std::string(value) + "' is not " + what);
  };
  // The kind decides both how the text is checked and which type is stored; an unknown kind writes
  // nothing.
  if (kind == "int64") {
    const auto v = ParseWhole<int64_t>(value);
    if (!v) return refuse("a whole number");
    save->Set<int64_t>(key, *v);
  } else if (kind == "int32") {
    const auto v = ParseWhole<int32_t>(value);
    if (!v) return refuse("a 32-bit whole number");
    save->Set<int32_t>(key, *v);
  } else if (kind == "float") {
    const auto v = ParseNumber(value);
    // The bound lies just under the largest float, about 3.403e38, so the cast below stays in
    // range.
    if (!v || std::abs(*v) > 3.4e38) return refuse("a float");
    save->Set<float>(key, static_cast<float>(*v));
  } else if (kind == "bool") {
    if (value != "true" && value != "false" && value != "1" && value != "0") return refuse("true, false, 1 or 0");
    save->Set<bool>(key, value == "true" || value == "1");
  } else if (kind == "string") {
    save->Set<std::string>(key, std::string(value));
  } else {
    return Failure("debug set: '" + std::string(kind) + "' is not a kind (int32, int64, float, bool or string)");
  }
  return {true, {}, 0};
}

std::optional<std::string> RefuseUnreadableLine(std::string_view line) {
  if (engine::IsValidUtf8(line)) return std::nullopt;
  return nlohmann::json{{"ok", false}, {"error", kNotUtf8Error}}.dump();
}

std::optional<std::string> AnswerTestCommand(engine::Platform& platform, std::string_view line) {
  // Has to come first: the failure messages quote words of the line, and dumping a reply that
  // holds invalid UTF-8 would throw.
  if (auto refusal = RefuseUnreadableLine(line)) return refusal;
  std::vector<std::string_view> words;
  // Runs of spaces, tabs and carriage returns separate words, and there is no quoting, so a value
  // cannot contain a space. The words are views into the line and stay valid only as long as it
  // does.
  for (size_t i = 0; i < line.size();) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  TestCommandResult result;
  nlohmann::json reply{{"ok", true}};
  if (!words.empty() && words[0] == "clock") {
    result = words.size() == 2 ? MoveClock(platform, words[1]) : Failure("usage: clock <seconds>");
    reply["clockOffset"] = result.clockOffset;
  } else if (words.size() >= 2 && words[0] == "debug" && words[1] == "balance") {
    result = words.size() == 4 ? SetBalance(words[2], words[3]) : Failure("usage: debug balance <currency> <amount>");
  } else if (words.size() >= 2 && words[0] == "debug" && words[1] == "set") {
    // A fifth word is read as the kind: "debug set k 5 int32" stores a 32-bit 5 under k. With four
    // words the default kind applies.
    result = words.size() == 4   ? SetSaveValue(words[2], words[3])
             : words.size() == 5 ? SetSaveValue(words[2], words[3], words[4])
                                 : Failure(kSetSaveValueUsage);
  } else {
    // An empty line, a lone "debug" or an unknown word ends here, while a known command with the
    // wrong number of words gets a usage error instead.
    return std::nullopt;
  }
  // Replaces the whole reply, so a failed clock command does not report an offset.
  if (!result.ok) reply = {{"ok", false}, {"error", result.error}};
  return reply.dump();
}

}  // namespace presswork::automation
