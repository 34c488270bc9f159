/*
 * Plays the game with a seeded bot and checks its event log. Each play starts from a wiped folder,
 * runs a fixed number of seconds and returns the logged lines, which the test compares between
 * seeds and parses as JSON to time the first purchase.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "src/automation/Bot.h"

namespace presswork {
namespace {

class BotTest : public test::FactoryTest {
 protected:
  std::vector<std::string> Play(uint32_t seed, double seconds) {
    // Saved progress from an earlier play would change the next one and break the comparison, so
    // the folder is emptied before launch.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Launch();
    std::vector<std::string> lines;
    Bot bot(*engine_, seed, kFrame, [&lines](const std::string& line) { lines.push_back(line); });
    bot.Run(seconds);
    Close();
    return lines;
  }
};

TEST_F(BotTest, ASeedReplaysExactlyAndTheFirstPurchaseComesWithinSecondsOfTheFirstTouch) {
  const std::vector<std::string> first = Play(7, 120);
  const std::vector<std::string> again = Play(7, 120);
  EXPECT_EQ(first, again) << "the same seed plays the same game";

  // Minus one marks an event not seen yet, so a missing touch fails the first assertion below.
  double touch = -1, firstPurchase = -1;
  int purchases = 0;
  for (const std::string& line : first) {
    const nlohmann::json e = nlohmann::json::parse(line);
    if (e["event"] == "firstTouch") touch = e["time"];
    if (e["event"] == "purchase") {
      if (firstPurchase < 0) firstPurchase = e["time"];
      ++purchases;
    }
  }
  ASSERT_GE(touch, 0);
  ASSERT_GE(firstPurchase, touch);
  EXPECT_LE(firstPurchase - touch, 10);
  EXPECT_GT(purchases, 20) << "two minutes of play buy the first lanes and levels";
  EXPECT_NE(Play(8, 120), first) << "another seed looks at the screen at other moments";
}

}  // namespace
}  // namespace presswork
