/*
 * Checks how fetched configuration values reach the code that uses them. A source, either a table
 * filled in memory or a JSON file, is installed in the remote configuration service, and a marker
 * looks its key up there when it is made, so the source has to be installed first. The marker
 * takes the value if it converts to the type of its default and lies in the range declared for its
 * key; otherwise it keeps the default and logs why. The last test pins the defaults of the tuning
 * system, field by field.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/platform/Platform.h"
#include "src/framework/systems/Vantor.h"
#include "src/game/Registry.h"
#include "src/sdk/RemoteConfigMarker.h"
#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/sdk/RemoteConfigs.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using engine::LogType;

class RemoteConfigTest : public engine::test::EngineTest {
 protected:
  // Each test gets a folder of its own, and the platform's persistent data path is pointed at it,
  // so nothing is read from or left in a real one.
  void SetUp() override {
    folder = test::FreshTestFolder("remote");
    engine.GetPlatform().SetPersistentDataPath(folder.string());
  }
  // The engine quits while its data folder still exists, and only then is the folder removed. The
  // error code overload keeps a failed removal from throwing out of the teardown.
  void TearDown() override {
    engine.Quit();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = (folder / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned. Binary mode keeps the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The log entries of one type whose text is exactly message.
  static size_t CountExact(const engine::test::LogRecorder& log, LogType type, const std::string& message) {
    size_t n = 0;
    // Each comparison adds 0 or 1. The whole text has to match, so a message that merely contains
    // the wanted words is not counted.
    for (const auto& e : log.entries) n += e.type == type && e.message == message;
    return n;
  }

  fs::path folder;
};

// The type held by the default decides which constructor runs, and through it the marker's own
// type: int64_t{1} makes a LONG marker and 1.0 a DOUBLE one. The case tables must therefore spell
// their literals with the exact type.
RemoteConfigMarker MakeMarker(const std::string& key, const RemoteValue& defaultValue) {
  return std::visit([&](const auto& v) { return RemoteConfigMarker(key, v); }, defaultValue);
}

// The field of the marker's own type.
RemoteValue ValueOf(const RemoteConfigMarker& m) {
  switch (m.ValueType()) {
    case RemoteValueTypes::BOOL: return m.GetBool();
    case RemoteValueTypes::LONG: return m.GetLong();
    case RemoteValueTypes::DOUBLE: return m.GetDouble();
    case RemoteValueTypes::STRING: return m.GetString();
  }
  // Reached only if the type is none of the four above. The result then holds a bool, which
  // compares unequal to a value of another type.
  return false;
}

// One row of a marker test. In the range test the text in what is also the key that is looked up.
// Expected values are compared with their type, so a LONG marker that gave 3.0 instead of
// int64_t{3} would fail.
struct MarkerCase {
  const char* what;
  RemoteValue defaultValue;
  std::optional<RemoteValue> remote;  // none: the key was not fetched
  RemoteValue expected;
  // False covers both a key that was not fetched and a value that was fetched but refused.
  bool received;
};

TEST_F(RemoteConfigTest, MarkersTakeFetchedValuesOfTheirTypeAndOtherwiseKeepTheirDefault) {
  // Numbers convert only where nothing is lost: 3.0 becomes the long 3 and the integer 30 the
  // double 30.0, while 2.5 is refused as a long. 9223372036854775808.0 is 2^63, one more than the
  // largest 64-bit signed integer, so it is refused as well. Bools and strings do not convert to
  // or from numbers.
  const std::vector<MarkerCase> cases = {
      {"bool missing", true, std::nullopt, true, false},
      {"bool present", true, false, false, true},
      {"bool given an integer", false, int64_t{1}, false, false},
      {"long missing", int64_t{1}, std::nullopt, int64_t{1}, false},
      {"long present", int64_t{1}, int64_t{-7}, int64_t{-7}, true},
      {"long given an integral double", int64_t{1}, 3.0, int64_t{3}, true},
      {"long given a string", int64_t{1}, std::string("12"), int64_t{1}, false},
      {"long given a fraction", int64_t{1}, 2.5, int64_t{1}, false},
      {"long given a double out of range", int64_t{1}, 9223372036854775808.0, int64_t{1}, false},
      {"double missing", 60.0, std::nullopt, 60.0, false},
      {"double present", 60.0, 45.5, 45.5, true},
      {"double given an integer", 60.0, int64_t{30}, 30.0, true},
      {"double given a bool", 60.0, true, 60.0, false},
      {"string missing", std::string("a"), std::nullopt, std::string("a"), false},
      {"string present", std::string("a"), std::string("b"), std::string("b"), true},
      {"string given an integer", std::string("a"), int64_t{4}, std::string("a"), false},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto table = std::make_unique<RemoteValueTable>();
    if (c.remote) table->Set("key", *c.remote);
    // Each case installs a new source, which replaces the one before, so no value carries over. A
    // row without a remote value still installs a table, only an empty one.
    RemoteConfigService::Install(std::move(table));

    // The recorder starts after the installation and before the marker is made, because the
    // messages under test are logged by the marker's constructor.
    engine::test::LogRecorder log;
    const RemoteConfigMarker marker = MakeMarker("key", c.defaultValue);
    EXPECT_EQ(ValueOf(marker), c.expected);
    EXPECT_EQ(marker.HasReceivedValue(), c.received);
    // The same message appears once for a value that was fetched but could not be converted, not
    // just for a missing key. The mismatch check below tells the two apart.
    EXPECT_EQ(CountExact(log, LogType::Log, "#Remote# Value with key key not found inside remote values using default value"),
              c.received ? 0u : 1u);
    const bool mismatch = c.remote && !c.received;
    EXPECT_EQ(log.Contains("cannot be read as"), mismatch) << "an unconvertible value is reported as such";
    EXPECT_FALSE(log.Contains("Wront type cast")) << "fetched values are stored in the marker's own type";
  }
}

TEST_F(RemoteConfigTest, WithoutAnInstalledSourceMarkersKeepTheirDefaults) {
  engine::test::LogRecorder log;
  // The registry makes its own markers as it is added to the scene. With no source to ask, each of
  // its three keys must be reported once and the multiplier must stay at 1.
  Vantor& registry = AddRegistry(*engine.Scenes().GetActiveScene());
  EXPECT_EQ(registry.GetPrintValueMultiplier(), 1);
  for (const char* key : {"economy_type", "print_value_multiplier", "meta_index"})
    EXPECT_EQ(CountExact(log, LogType::Log,
                         std::string("#Remote# Value with key ") + key + " not found inside remote values using default value"),
              1u)
        << key;
}

TEST_F(RemoteConfigTest, SetValueOfAnotherTypeIsReportedAndLeavesTheMarkersValue) {
  RemoteConfigMarker marker(RemoteConfigs::LevelBasedInterFirstLevel, int64_t{3});
  engine::test::LogRecorder log;
  // The marker was made with an integer, so it is a LONG marker, and the string goes to a
  // different field. Code that reads the marker by its own type still gets 3.
  marker.SetValue("five");
  EXPECT_EQ(CountExact(log, LogType::Log, "#Remote# Wront type cast"), 1u);
  EXPECT_EQ(marker.GetLong(), 3);
  EXPECT_EQ(marker.GetString(), "five") << "stored in the field of the value's type all the same";

  log.entries.clear();
  marker.SetValue(int64_t{5});
  EXPECT_TRUE(log.entries.empty());
  EXPECT_EQ(marker.GetLong(), 5);
}

TEST_F(RemoteConfigTest, JsonFileFeedsTheMarkersMadeAfterItIsInstalled) {
  const std::string path = WriteFile("remote.json", R"({
    "print_value_multiplier": 3,
    "inter_frequency": 45.5,
    "is_inter_frequency_based": true,
    "first_inter_delay": 1e2,
    "level_based_inter_frequency": 18446744073709551615,
    "greeting": "h\u00e9llo"
  })");
  auto source = std::make_unique<JsonFileRemoteConfigSource>(path);
  ASSERT_TRUE(source->Ok()) << source->Error();
  // The number that is too large is counted among the six: it does not spoil the file, and is
  // refused only when a marker asks for it as a long. These checks come before the installation,
  // which takes the source away from this test.
  EXPECT_EQ(source->Count(), 6u);
  RemoteConfigService::Install(std::move(source));

  EXPECT_EQ(AddRegistry(*engine.Scenes().GetActiveScene()).GetPrintValueMultiplier(), 3);
  EXPECT_EQ(RemoteConfigMarker(RemoteConfigs::InterFrequency, 60.0).GetDouble(), 45.5);
  EXPECT_TRUE(RemoteConfigMarker(RemoteConfigs::IsInterFrequencyBased, false).GetBool());
  EXPECT_EQ(RemoteConfigMarker(RemoteConfigs::FirstInterDelay, 240.0).GetDouble(), 100.0);
  EXPECT_EQ(RemoteConfigMarker("greeting", "").GetString(), "h\xc3\xa9llo");

  const RemoteConfigMarker tooBig(RemoteConfigs::LevelBasedInterFrequency, int64_t{1});
  EXPECT_FALSE(tooBig.HasReceivedValue()) << "beyond the 64-bit range";
  EXPECT_EQ(tooBig.GetLong(), 1);
}

TEST_F(RemoteConfigTest, BadFileIsReportedWithItsPathAndReasonAndYieldsNoValues) {
  struct BadFile {
    const char* text;
    const char* reason;
  };
  // One fault rejects the whole file. Several rows put a good "a" before the fault, so that a
  // reader which kept what it had read so far would be caught by the Find check below.
  const std::vector<BadFile> files = {
      {"", "empty"},
      {"  \n", "empty"},
      {R"({"a": 1,)", "not valid JSON"},
      {R"({"a": 1} x)", "not valid JSON"},
      {R"({"a": tru})", "not valid JSON"},
      {"[1, 2]", "the top level is an array"},
      {"5", "the top level is a single value"},
      {R"({"a": 1, "b": {"c": 2}})", R"(the value of "b" is an object)"},
      {R"({"a": 1, "b": [1]})", R"(the value of "b" is an array)"},
      {R"({"a": 1, "b": null})", R"(the value of "b" is null)"},
      {R"({"a": 1, "a": 2})", R"(the key "a" is given twice)"},
  };
  int n = 0;
  for (const BadFile& f : files) {
    SCOPED_TRACE(f.text);
    // The counter gives each case a file of its own, so the path expected in the log message can
    // belong only to this case.
    const std::string path = WriteFile("bad" + std::to_string(n++) + ".json", f.text);
    // The file is read and any fault logged while the source is being constructed, so the recorder
    // has to be there first.
    engine::test::LogRecorder log;
    JsonFileRemoteConfigSource source(path);
    EXPECT_FALSE(source.Ok());
    EXPECT_NE(source.Error().find(f.reason), std::string::npos) << source.Error();
    EXPECT_EQ(source.Count(), 0u);
    EXPECT_EQ(source.Find("a"), nullptr) << "values read before the fault are dropped too";
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].type, LogType::Error);
    EXPECT_EQ(log.entries[0].message, "#Remote# Remote configuration file '" + path + "' ignored: " + source.Error());
  }
}

TEST_F(RemoteConfigTest, MissingHugeAndDeeplyNestedFilesAreRefusedWithoutHarm) {
  engine::test::LogRecorder log;
  const std::string missing = (folder / "absent.json").string();
  JsonFileRemoteConfigSource absent(missing);
  EXPECT_FALSE(absent.Ok());
  EXPECT_TRUE(log.Contains("'" + missing + "' ignored"));

  // The text value alone is as long as the limit, and the braces, key and quotes add 8 bytes, so
  // the file is just over the largest size accepted.
  JsonFileRemoteConfigSource huge(
      WriteFile("huge.json", "{\"a\":\"" + std::string(JsonFileRemoteConfigSource::kMaxFileBytes, 'x') + "\"}"));
  EXPECT_NE(huge.Error().find("larger than"), std::string::npos) << huge.Error();

  // The 500,000 brackets are never closed, yet the reason given is that the value is an array, not
  // that the JSON is invalid. The reader must stop at the first bracket; a parser that called
  // itself once per level could run out of stack here.
  JsonFileRemoteConfigSource nested(WriteFile("nested.json", "{\"a\":" + std::string(500000, '[')));
  EXPECT_NE(nested.Error().find("is an array"), std::string::npos) << nested.Error();

  // Installed anyway, a bad file behaves as no remote values at all.
  RemoteConfigService::Install(std::make_unique<JsonFileRemoteConfigSource>(missing));
  EXPECT_FALSE(RemoteConfigMarker(RemoteConfigs::PRINT_VALUE_MULTIPLIER, int64_t{1}).HasReceivedValue());
}

// A service that sends a multiplier of 0 or -1 once made every print worthless or a debt (the HUD
// showed negative money): a value outside its key's range keeps the default and is logged.
TEST_F(RemoteConfigTest, DeclaredKeysRefuseValuesOutsideTheirRangeAndKeepTheDefault) {
  // The bounds differ from key to key: 0 is refused for inter_frequency but accepted for
  // first_inter_delay. The range is checked after conversion, so -3.0 is refused as a multiplier
  // like any negative integer. int64_t{1} << 40 fits the type and still exceeds the key's range. A
  // key without a declared range takes -1e300 but not infinity.
  const std::vector<MarkerCase> cases = {
      {"print_value_multiplier", int64_t{1}, int64_t{0}, int64_t{1}, false},
      {"print_value_multiplier", int64_t{1}, int64_t{-1}, int64_t{1}, false},
      {"print_value_multiplier", int64_t{1}, -3.0, int64_t{1}, false},
      {"print_value_multiplier", int64_t{1}, int64_t{1} << 40, int64_t{1}, false},
      {"print_value_multiplier", int64_t{1}, int64_t{5}, int64_t{5}, true},
      {"economy_type", int64_t{0}, int64_t{-2}, int64_t{0}, false},
      {"meta_index", int64_t{0}, int64_t{1000000}, int64_t{0}, false},
      {"inter_frequency", 60.0, 0.0, 60.0, false},
      {"inter_frequency", 60.0, -5.0, 60.0, false},
      {"inter_frequency", 60.0, 1e300, 60.0, false},
      {"inter_frequency", 60.0, std::numeric_limits<double>::infinity(), 60.0, false},
      {"inter_frequency", 60.0, std::numeric_limits<double>::quiet_NaN(), 60.0, false},
      {"inter_frequency", 60.0, int64_t{90}, 90.0, true},
      {"first_inter_delay", 240.0, -1.0, 240.0, false},
      {"first_inter_delay", 240.0, 0.0, 0.0, true},
      {"level_based_inter_frequency", int64_t{1}, int64_t{0}, int64_t{1}, false},
      {"level_based_inter_first_level", int64_t{3}, int64_t{-4}, int64_t{3}, false},
      {"a key of no range", 1.0, std::numeric_limits<double>::infinity(), 1.0, false},
      {"a key of no range", 1.0, -1e300, -1e300, true},
  };
  for (const MarkerCase& c : cases) {
    // Several rows share a key, so the trace adds the value. Every row of this table has a remote
    // value, which is what allows the dereference without a check.
    SCOPED_TRACE(std::string(c.what) + " given " + std::visit([](const auto& v) {
      std::ostringstream out;
      out << v;
      return out.str();
    }, *c.remote));
    auto table = std::make_unique<RemoteValueTable>();
    table->Set(c.what, *c.remote);
    RemoteConfigService::Install(std::move(table));
    engine::test::LogRecorder log;
    const RemoteConfigMarker marker = MakeMarker(c.what, c.defaultValue);
    EXPECT_EQ(ValueOf(marker), c.expected);
    EXPECT_EQ(marker.HasReceivedValue(), c.received);
    bool warned = false;
    // A refused value must give a warning that names its key as well as saying that the default is
    // kept, so that a bad setting can be found from the log.
    for (const auto& e : log.entries)
      warned |= e.type == LogType::Warning && e.message.find("the default is kept") != std::string::npos &&
                e.message.find(std::string("key ") + c.what) != std::string::npos;
    EXPECT_EQ(warned, !c.received);
  }
  auto table = std::make_unique<RemoteValueTable>();
  table->Set(RemoteConfigs::PRINT_VALUE_MULTIPLIER, int64_t{-1});
  RemoteConfigService::Install(std::move(table));
  // The same rule seen from the game's side: a fetched -1 leaves the registry's multiplier at 1,
  // so prints keep their normal worth.
  EXPECT_EQ(AddRegistry(*engine.Scenes().GetActiveScene()).GetPrintValueMultiplier(), 1);
}

TEST_F(RemoteConfigTest, TuningSystemHoldsItsCodeDefaults) {
  struct Default {
    const char* name;
    // A pointer to member lets one loop read every field. It fits int32_t fields alone, which is
    // why the float interstitialPopupShowDuration is checked separately at the end. The name is
    // stored next to it because a failure message could not show which field was meant.
    int32_t RemoteConfigurationSystem::*field;
    int32_t value;
  };
  using S = RemoteConfigurationSystem;
  const std::vector<Default> defaults = {
      {"RateUsLevel", &S::RateUsLevel, 1},
      {"interstitialFrequency", &S::interstitialFrequency, 120},
      {"interstitialFrequencyFirstTime", &S::interstitialFrequencyFirstTime, 180},
      {"speedOfferButtonEnableDuration", &S::speedOfferButtonEnableDuration, 0},
      {"incomeOfferButtonEnableDuration", &S::incomeOfferButtonEnableDuration, 0},
      {"speedOfferButtonEnableMachineCount", &S::speedOfferButtonEnableMachineCount, 0},
      {"incomeOfferButtonEnableMachineCount", &S::incomeOfferButtonEnableMachineCount, 0},
      {"rateUsTargetOpenedPressMachineCount", &S::rateUsTargetOpenedPressMachineCount, 3},
      {"rateUsTargetOpenedDay", &S::rateUsTargetOpenedDay, 1},
      {"freeRewardedOfferPopupShowDelay", &S::freeRewardedOfferPopupShowDelay, 10},
      {"rewardedOfferPopUpRewardedButtonTimeTreshold", &S::rewardedOfferPopUpRewardedButtonTimeTreshold, 150},
      {"rewardedOfferPopUpInterTimeTreshold", &S::rewardedOfferPopUpInterTimeTreshold, 10},
      {"offlineEarningEarnValueFactor", &S::offlineEarningEarnValueFactor, 3},
      {"machineUpgradeRewardedWaitTime", &S::machineUpgradeRewardedWaitTime, 180},
      {"offerPopupCloseButtonEnableTreshold", &S::offerPopupCloseButtonEnableTreshold, 2},
      {"menuUpgradeRewardedButtonDelayTime", &S::menuUpgradeRewardedButtonDelayTime, 2},
      {"investorActiveTime", &S::investorActiveTime, 60},
      {"investorDeactiveTime", &S::investorDeactiveTime, 300},
      {"investorEarnValueFactor", &S::investorEarnValueFactor, 60},
      {"machineRewardedButtonTriggerDuration", &S::machineRewardedButtonTriggerDuration, 5},
      {"machineRewardedButtonDisableDuration", &S::machineRewardedButtonDisableDuration, 15},
      {"constructionRewardedButtonTriggerDuration", &S::constructionRewardedButtonTriggerDuration, 5},
      {"constructionRewardedButtonDisableDuration", &S::constructionRewardedButtonDisableDuration, 15},
      {"currencyPerSecondSendDuration", &S::currencyPerSecondSendDuration, 10},
      {"cumulativeCurrencySendDuration", &S::cumulativeCurrencySendDuration, 10},
  };
  RemoteConfigurationSystem* system = Vantor::GetSystem<RemoteConfigurationSystem>();
  ASSERT_NE(system, nullptr);
  // A change to one of these defaults in the system has to be made in this table too. The name in
  // the message tells which field differs.
  for (const Default& d : defaults) EXPECT_EQ(system->*d.field, d.value) << d.name;
  EXPECT_EQ(system->interstitialPopupShowDuration, 2.0f);
}

}  // namespace
}  // namespace presswork
