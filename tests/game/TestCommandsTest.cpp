#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/platform/Platform.h"
#include "src/automation/TestCommands.h"

namespace presswork::automation {
namespace {

class TestCommandsTest : public engine::test::EngineTest {
 protected:
  // The reply to one line, parsed: every reply must be JSON whatever the line held.
  std::optional<nlohmann::json> Answer(const std::string& line) {
    const auto text = AnswerTestCommand(engine.GetPlatform(), line);
    if (!text) return std::nullopt;
    return nlohmann::json::parse(*text);
  }
};

// The clients echo a command in their replies; a line of stray bytes once made that echo throw
// and took the game down, so such a line is answered before anything reads it.
TEST_F(TestCommandsTest, LinesThatAreNotUtf8AreRefusedWithAJsonError) {
  const std::vector<std::string> lines = {
      "\xff",          "clock \xff",           "dance \xc3",         "locate World/\xed\xa0\x80",
      "state\xc0\xaf", "debug balance Money \xf5\x80\x80\x80", "\xe2\x82",
  };
  for (const std::string& line : lines) {
    SCOPED_TRACE(nlohmann::json(line).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    const auto reply = Answer(line);
    ASSERT_TRUE(reply.has_value()) << "whatever the command, the client must not echo it";
    EXPECT_EQ(*reply, (nlohmann::json{{"ok", false}, {"error", "the command is not valid UTF-8"}}));
  }
  EXPECT_EQ(engine.GetPlatform().ClockOffset(), 0.0);
  EXPECT_FALSE(Answer("state").has_value()) << "readable lines of other commands are left to the client";
  EXPECT_FALSE(Answer("locate World/caf\xc3\xa9").has_value());
}

TEST_F(TestCommandsTest, ClockStaysWithinACenturyOfTheRealOne) {
  const double century = kMaxClockOffsetSeconds;
  const struct {
    const char* line;
    bool ok;
    double offsetAfter;
  } steps[] = {
      {"clock inf", false, 0},          {"clock nan", false, 0},
      {"clock 1e308", false, 0},        {"clock 3155760001", false, 0},
      {"clock -3155760001", false, 0},  {"clock 3155760000", true, century},
      {"clock 1", false, century},      {"clock 1e308", false, century},
      {"clock -6311520000", true, -century}, {"clock -0.5", false, -century},
      {"clock 3155760000", true, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.line);
    const auto reply = Answer(s.line);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["ok"], s.ok) << reply->dump();
    if (!s.ok) {
      EXPECT_NE((*reply)["error"].get<std::string>().find("clock"), std::string::npos);
    }
    EXPECT_EQ(engine.GetPlatform().ClockOffset(), s.offsetAfter) << "a refused move leaves the clock";
  }
}

}  // namespace
}  // namespace presswork::automation
