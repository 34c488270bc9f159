// The game's analytics events as a player causes them: a table of touches, each made through
// the finger on what the screen shows (dragging the view where needed), against the records it
// must log, by the names and parameters the analytics catalogue gives. Balances are set the way
// the player-flow tests set them; everything else is a touch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsentedGame.h"
#include "Interruptions.h"
#include "FactoryFixture.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/TestCommands.h"
#include "src/automation/ViewDragger.h"
#include "src/sdk/analytics/Analytics.h"

namespace presswork {
namespace {

struct Logged {
  std::string name;
  std::vector<std::string> params;  // "name=text" or "name=#number", in order
  bool operator==(const Logged&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Logged& logged) {
  out << logged.name << "(";
  for (const std::string& p : logged.params) out << p << ";";
  return out << ")";
}

Logged Describe(const RecordingAnalytics::Record& record) {
  Logged logged{record.name, {}};
  for (const AnalyticsParam& p : record.params)
    logged.params.push_back(p.name + "=" + (p.isNumber ? "#" + std::to_string(p.number) : p.text));
  return logged;
}

const std::string kPresses = "World/Factory/PressMachines/";
const std::string kTurns = "World/Factory/CurrencyTurnButtons/";

class AnalyticsEventsTest : public test::FactoryTest {
 protected:
  // A fresh game with the recording sink in place before its first scene.
  void LaunchRecorded() {
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(device));
    engine_->GetPlatform().SetPersistentDataPath(folder);
    Analytics::SetSink(&analytics);
    engine_->Scenes().SetBuildList(test::ConsentedGameBuildList(data));
    engine_->Scenes().LoadScene(0);
    Run(0.5);
  }

  // Touches the object as a player does: dragging the view to it first when it is out of reach.
  // What comes up on its own (the free speed run, the rating window) is answered first.
  void Touch(const std::string& path) {
    test::AnswerInterruptions(*engine_, kFrame, path, [this] { Run(0.6); });
    engine::SceneObject* object = automation::FindByPath(path);
    ASSERT_NE(object, nullptr) << path << " is not in the scene";
    automation::ViewDragger dragger(*engine_, kFrame);
    std::string error;
    const auto at = dragger.Reach(*object, true, &error);
    ASSERT_TRUE(at) << error;
    automation::Tap(*engine_, *at, kFrame);
  }

  RecordingAnalytics analytics;
};

TEST_F(AnalyticsEventsTest, EachTouchLogsTheCatalogueEventsOfWhatItDid) {
  device.screenWidth = 540;
  device.screenHeight = 960;
  LaunchRecorded();
  for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
  ASSERT_TRUE(automation::LevelTakesTouches());
  automation::Tap(*engine_, {270, 480}, kFrame);
  Run(1.5);
  // A start records the SDK's consent flags and user properties apart from the events.
  EXPECT_TRUE(analytics.records.empty()) << "starting the game logs none of the game's events";
  EXPECT_FALSE(analytics.consents.empty()) << "the SDK's start gives the consent flags";

  struct Row {
    const char* action;
    std::string path;      // what the finger touches
    const char* currency;  // the balance set before the touch, as the flow tests do
    const char* balance;
    std::vector<Logged> logged;
  };
  const Row rows[] = {
      {"the guided first press machine", kPresses + "Press0Unlock/UpgradeWorldUIButton", "Money", "1000000",
       {{"machine_unlocked_0", {}}}},
      {"the guided print machine upgrade", kPresses + "PressMachine0/Press0Print0Upgrade/UpgradeWorldUIButton", "Money",
       "1000000", {}},
      {"the guided band", "World/Factory/Bands/Band0/Band0/UpgradeWorldUIButton", "Money", "1000000", {}},
      {"a press machine the wallet cannot pay", kPresses + "Press1Unlock/UpgradeWorldUIButton", "Money", "0", {}},
      {"the second press machine", kPresses + "Press1Unlock/UpgradeWorldUIButton", "Money", "1000000",
       {{"machine_unlocked_1", {}}}},
      {"the turn to Crypto", kTurns + "CurrencyTurnStep0/UpgradeWorldUIButton", "Money", "1e15", {{"turn_to_crypto", {}}}},
      {"the first press machine in Crypto", kPresses + "Press0Unlock/UpgradeWorldUIButton", "Crypto", "1e9",
       {{"machine_unlocked_crypto_0", {}}}},
      {"the turn to the third currency", kTurns + "CurrencyTurnStep1/UpgradeWorldUIButton", "Crypto", "1e18",
       {{"turn_to_third_currency", {}}}},
      {"the first press machine in the third currency", kPresses + "Press0Unlock/UpgradeWorldUIButton", "ThirdCurrency",
       "1e9", {{"machine_unlocked_crypto_0", {}}}},
      {"the turn to the fourth currency", kTurns + "CurrencyTurnStep2/UpgradeWorldUIButton", "ThirdCurrency", "1e21",
       {{"turn_to_fourth_currency", {}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.action);
    // The view glides to a guided step, a turn resets the factory: the touch waits for both.
    Run(2);
    const automation::TestCommandResult set = automation::SetBalance(row.currency, row.balance);
    ASSERT_TRUE(set.ok) << set.error;
    Frames(2);
    const size_t before = analytics.records.size();
    Touch(row.path);
    if (HasFatalFailure()) break;
    Run(2);
    std::vector<Logged> logged;
    for (size_t i = before; i < analytics.records.size(); ++i) logged.push_back(Describe(analytics.records[i]));
    EXPECT_EQ(logged, row.logged);
  }
  Analytics::SetSink(nullptr);
}

}  // namespace
}  // namespace presswork
