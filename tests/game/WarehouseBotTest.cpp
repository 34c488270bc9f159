// The bot plays a warehouse save on a small phone: it buys the warehouse building and the sites
// by touch, claims their trophies with a tap, and is never stuck.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "WarehouseFixture.h"
#include "engine/ui/Input.h"
#include "src/automation/Bot.h"
#include "src/automation/TestCommands.h"

namespace presswork {
namespace {

class WarehouseBotTest : public test::WarehouseTest {};

TEST_F(WarehouseBotTest, InTenMinutesItBuildsAndClaimsTwoSitesByTouch) {
  device.screenWidth = 540;
  device.screenHeight = 960;
  LaunchWarehouse();

  int64_t lastRelease = -1;
  const auto watch = engine_->postFrame.Connect([&] {
    for (const engine::Touch& touch : engine::Input::Touches())
      if (touch.phase == engine::TouchPhase::Ended) lastRelease = engine_->GetTime().frameCount;
  });
  int sitesBought = 0, trophyClaims = 0;
  bool warehouseBought = false;
  Bot bot(*engine_, 1, kFrame, [&](const std::string& text) {
    const nlohmann::json e = nlohmann::json::parse(text);
    EXPECT_NE(e["event"], "stuck") << text;
    if (e["event"] != "purchase" && e["event"] != "claim") return;
    EXPECT_LE(engine_->GetTime().frameCount - lastRelease, 3) << text << " came without a finger lifting";
    const std::string what = e["what"];
    if (what == "WarehouseBuilding/UnlockButton") warehouseBought = true;
    if (what.rfind("Construction", 0) == 0 && what.find("/UnlockButton") != std::string::npos) ++sitesBought;
    if (what == "Trophy") ++trophyClaims;
  });
  bot.Run(600);
  engine_->postFrame.Disconnect(watch);
  EXPECT_TRUE(warehouseBought);
  EXPECT_GE(sitesBought, 2);
  EXPECT_GE(trophyClaims, 2) << "two sites built and claimed";
  EXPECT_EQ(bot.TrophyClaims(), trophyClaims);
}

}  // namespace
}  // namespace presswork
