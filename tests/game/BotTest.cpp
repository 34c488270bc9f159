#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "engine/ui/Input.h"
#include "src/app/states/GameStateSystem.h"
#include "src/automation/Bot.h"

namespace presswork {
namespace {

class BotTest : public test::FactoryTest {
 protected:
  // The bot plays the game as the clients run it, adverts and all.
  void SetUp() override {
    FactoryTest::SetUp();
    data.adverts = true;
  }
  struct Line {
    nlohmann::json event;
    int64_t framesSinceRelease = -1;  // frames since a finger last lifted, -1 before any
  };

  // The bot plays the running game; each line remembers how long ago a finger last lifted.
  std::vector<Line> Session(uint32_t seed, double seconds) {
    int64_t lastRelease = -1;
    const auto watch = engine_->postFrame.Connect([&] {
      for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Ended) lastRelease = engine_->GetTime().frameCount;
    });
    std::vector<Line> lines;
    Bot bot(*engine_, seed, kFrame, [&](const std::string& text) {
      const int64_t frame = engine_->GetTime().frameCount;
      lines.push_back({nlohmann::json::parse(text), lastRelease < 0 ? -1 : frame - lastRelease});
    });
    bot.Run(seconds);
    engine_->postFrame.Disconnect(watch);
    return lines;
  }
  // A fresh game played by the bot.
  std::vector<Line> Play(uint32_t seed, double seconds) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Launch();
    std::vector<Line> lines = Session(seed, seconds);
    Close();
    return lines;
  }
  static std::vector<std::string> Texts(const std::vector<Line>& lines) {
    std::vector<std::string> texts;
    for (const Line& l : lines) texts.push_back(l.event.dump());
    return texts;
  }
};

TEST_F(BotTest, ASeedReplaysExactlyAndTheFirstPurchaseComesWithinSecondsOfTheFirstTouch) {
  const std::vector<std::string> first = Texts(Play(7, 120));
  const std::vector<std::string> again = Texts(Play(7, 120));
  EXPECT_EQ(first, again) << "the same seed plays the same game";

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
  EXPECT_NE(Texts(Play(8, 120)), first) << "another seed looks at the screen at other moments";
}

// The first touch comes once the level takes touches: one on the opening loading screen would be
// lost, and the game would wait for another.
TEST_F(BotTest, ItsFirstTouchStartsTheGame) {
  Launch();
  bool playingAtFirstTouch = false;
  Bot bot(*engine_, 7, kFrame, [&](const std::string& text) {
    if (nlohmann::json::parse(text)["event"] == "firstTouch")
      playingAtFirstTouch = Vantor::GetSystem<GameStateSystem>()->IsGamePlaying();
  });
  bot.Run(3);
  EXPECT_TRUE(playingAtFirstTouch);
}

// On a small upright phone the factory does not fit the screen, the guided steps hold the
// camera and the upgrades live in a pop-up: everything bought there is bought by a finger
// lifting off it, after dragging the view where needed, with nothing left that it could afford
// and not reach.
TEST_F(BotTest, OnASmallPhoneEveryPurchaseAndClaimIsATouch) {
  device.screenWidth = 540;
  device.screenHeight = 960;
  const std::vector<Line> lines = Play(1, 420);

  int purchases = 0, menuPurchases = 0, claims = 0, gifts = 0;
  const nlohmann::json* end = nullptr;
  for (const Line& line : lines) {
    const nlohmann::json& e = line.event;
    EXPECT_NE(e["event"], "stuck") << e.dump();
    if (e["event"] == "end") end = &e;
    if (e["event"] != "purchase" && e["event"] != "claim") continue;
    // The tap's release runs the button; its effect shows at once or within a frame or two.
    EXPECT_GE(line.framesSinceRelease, 0) << e.dump();
    EXPECT_LE(line.framesSinceRelease, 3) << e.dump() << " came without a finger lifting";
    if (e["event"] == "claim") ++claims;
    if (e["event"] == "claim" && e["what"] == "FreeSkipTicket") ++gifts;
    if (e["event"] != "purchase") continue;
    ++purchases;
    if (e["what"].get<std::string>().rfind("Menu.", 0) == 0) ++menuPurchases;
  }
  EXPECT_GT(purchases, 100);
  EXPECT_GT(menuPurchases, 0) << "upgrades bought through the menu's buttons";
  EXPECT_GT(claims, 0) << "the town's first population claimed";
  EXPECT_EQ(gifts, 1) << "the shop's free skip ticket claimed once, after the second press machine";
  ASSERT_NE(end, nullptr);
  EXPECT_GT((*end)["drags"].get<int>(), 0) << "the factory's far parts were dragged into view";
}

TEST_F(BotTest, BackAfterTwoHoursItClaimsTheOfflineEarningsWithATap) {
  constexpr double kFirstSession = 120, kAway = 2 * 3600;
  Play(1, kFirstSession);  // past the guided money line, which holds the pop-up back
  // The bot's clock ran with the game; the relaunch comes two hours after it stopped.
  Launch(kFirstSession + kAway);
  const std::vector<Line> lines = Session(1, 30);
  const Line* claim = nullptr;
  for (const Line& line : lines)
    if (line.event["event"] == "claim" && line.event["what"] == "OfflineEarning") claim = &line;
  ASSERT_NE(claim, nullptr) << "the pop-up came and was claimed";
  EXPECT_GT(claim->event["amount"].get<double>(), 0);
  EXPECT_GE(claim->framesSinceRelease, 0);
  EXPECT_LE(claim->framesSinceRelease, 3) << "claimed by a finger lifting off its button";
}

}  // namespace
}  // namespace presswork
