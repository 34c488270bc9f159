// The clients' analytics records: one valid JSON line per record whatever its texts hold, an
// analytics file written about once a second through one open file and rotated whole, and the
// pump that writes it out when the application pauses.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/storage/Utf8.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/analytics/AnalyticsFile.h"
#include "src/sdk/analytics/AnalyticsLine.h"
#include "src/sdk/analytics/AnalyticsPump.h"
#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace presswork {
namespace {

// A missing file gives an empty list. A line that is not valid JSON, an empty one included, makes
// parse throw, so reading the file also checks its form.
std::vector<nlohmann::json> ReadLines(const std::string& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Stores a copy of each line, because a string_view does not own its text and need not stay valid
// after the call.
class LineCollector final : public IAnalyticsLineOutput {
 public:
  void Write(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Sends events through Analytics into the JSON sink and reads the lines back from the collector.
// Each text is checked for valid UTF-8 and a single line before it is parsed.
TEST(AnalyticsRecordTest, EveryRecordIsOneValidJsonLineWithItsParametersInOrder) {
  engine::Engine engine;
  Analytics::SetSessionCount(3);
  LineCollector out;
  // A fixed clock makes the time predictable. A quarter of a second has an exact binary form, so
  // the value read back can be compared for equality.
  JsonLinesAnalytics sink("run", [] { return 1767225600.25; });
  sink.AddOutput(&out);
  struct Case {
    std::string text;      // a text parameter as the game hands it over
    std::string expected;  // as it reads back from the line
  };
  // Valid text must come back unchanged, and each byte of an invalid sequence becomes one U+FFFD
  // (EF BF BD): the two bytes of the cut-off sign give two, the surrogate's three give three. The
  // literals split before "e" because a hex escape would take that letter as another digit. The
  // nul case passes its length, 12, as the text would otherwise end at the nul.
  const Case cases[] = {
      {"plain", "plain"},
      {"quote \" backslash \\ newline \n tab \t bell \a", "quote \" backslash \\ newline \n tab \t bell \a"},
      {"Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x92\xB5", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x92\xB5"},
      {"stray \x80 byte", "stray \xEF\xBF\xBD byte"},
      {"cut off \xE2\x82", "cut off \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF \xF4\x90\x80\x80", "above U+10FFFF \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {std::string("nul \0 inside", 12), std::string("nul \0 inside", 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Analytics::SetSink(&sink);
    // session_count appears twice in the line: as a number at the top, from SetSessionCount, and
    // as a text among the parameters, as given here.
    Analytics::Event("rw_shown", {{"source", c.text}, {"session_count", "3"}, {"revenue", 0.01}});
    ASSERT_TRUE(engine::IsValidUtf8(out.lines.back()));
    ASSERT_EQ(out.lines.back().find('\n'), std::string::npos);
    const nlohmann::json line = nlohmann::json::parse(out.lines.back());
    EXPECT_EQ(line["event"], "rw_shown");
    EXPECT_EQ(line["t"].get<double>(), 1767225600.25);
    EXPECT_EQ(line["session_count"], 3);
    EXPECT_EQ(line["params"]["source"].get<std::string>(), c.expected);
    EXPECT_EQ(line["params"]["session_count"], "3") << "a text parameter stays a text";
    ASSERT_TRUE(line["params"]["revenue"].is_number());
    EXPECT_EQ(line["params"]["revenue"].get<double>(), 0.01);
    EXPECT_NE(out.lines.back().find("\"revenue\":0.01}"), std::string::npos) << "the shortest exact form";
    // The parsed object orders its keys itself, so the order is read from the text.
    const std::string& text = out.lines.back();
    // Searching with the quoted value "3" finds the parameter and skips the number of the same
    // name at the top of the line.
    EXPECT_LT(text.find("\"source\""), text.find("\"session_count\":\"3\""));
    EXPECT_LT(text.find("\"session_count\":\"3\""), text.find("\"revenue\""));
  }
  // No parameters, numbers JSON cannot hold, a user property and consent.
  Analytics::Event("rw_success");
  // JSON has no NaN, so the value must be written as null for the line to stay parseable.
  Analytics::Event("inter_shown", {{"revenue", std::numeric_limits<double>::quiet_NaN()}});
  sink.UserProperty("attribution_status", "Organic");
  sink.Consent(true, false);
  Analytics::SetSink(nullptr);
  std::vector<nlohmann::json> tail;
  // The last four lines are the two events, the user property and the consent, in the order they
  // were made. They follow the nine table rows, so the ids checked below run from run-1 to run-13.
  for (size_t i = out.lines.size() - 4; i < out.lines.size(); ++i) tail.push_back(nlohmann::json::parse(out.lines[i]));
  EXPECT_EQ(tail[0]["params"], nlohmann::json::object());
  EXPECT_TRUE(tail[1]["params"]["revenue"].is_null());
  EXPECT_EQ(tail[2]["event"], "user_property");
  EXPECT_EQ(tail[2]["params"], (nlohmann::json{{"name", "attribution_status"}, {"value", "Organic"}}));
  EXPECT_EQ(tail[3]["event"], "consent");
  EXPECT_EQ(tail[3]["params"], (nlohmann::json{{"ad_storage", "granted"}, {"analytics_storage", "denied"}}));
  // Ids number the run's records.
  for (size_t i = 0; i < out.lines.size(); ++i)
    EXPECT_EQ(nlohmann::json::parse(out.lines[i])["id"], "run-" + std::to_string(i + 1));
}

class AnalyticsFileTest : public ::testing::Test {
 protected:
  // Each test starts in a fresh folder, so the file sizes and the checks for a missing file do not
  // depend on an earlier run.
  void SetUp() override { folder = test::FreshTestFolder("analytics-file"); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::string Path() const { return folder + "/analytics.jsonl"; }
  std::string folder;
};

TEST_F(AnalyticsFileTest, LinesWaitForTheSecondAndRotateWholeKeepingOneOlderFile) {
  EXPECT_EQ(AnalyticsFile::RotatedPath("/data/analytics.jsonl"), "/data/analytics.1.jsonl");
  engine::Engine engine;
  const std::string line(99, 'x');  // with its newline, 100 bytes
  {
    // The limit of 450 bytes holds four lines of 100 bytes; a fifth would make 500, so the file is
    // rotated before it and no line is split.
    AnalyticsFile file(Path(), 450);
    file.Write(line);
    file.Tick(0.5);
    EXPECT_FALSE(std::filesystem::exists(Path())) << "nothing is written per record";
    file.Tick(1.0);
    ASSERT_EQ(std::filesystem::file_size(Path()), 100u);
    for (int i = 0; i < 6; ++i) file.Write(line);
    file.Tick(1.5);
    EXPECT_EQ(std::filesystem::file_size(Path()), 100u) << "the next write waits a second";
    file.Tick(2.0);
    // 7 lines: four fill the first file (400 of 450 bytes), the rest start the next.
    EXPECT_EQ(std::filesystem::file_size(AnalyticsFile::RotatedPath(Path())), 400u);
    EXPECT_EQ(std::filesystem::file_size(Path()), 300u);
    // The current file holds 300 bytes: one more line fills it to 400 and it rotates over the
    // older file, then the other four make a new 400.
    for (int i = 0; i < 5; ++i) file.Write(line);
    file.Flush();
    EXPECT_EQ(std::filesystem::file_size(AnalyticsFile::RotatedPath(Path())), 400u) << "only one older file";
    EXPECT_EQ(std::filesystem::file_size(Path()), 400u);
    // Left waiting on purpose, with no Tick or Flush after it: the destructor at the end of this
    // block has to write it. Its 5 bytes bring the file to 405, still under the limit.
    file.Write("last");
  }
  // Quitting writes what waits; a new run appends to the file it finds.
  std::ifstream in(Path());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text.ends_with(line + "\nlast\n"));
  {
    AnalyticsFile again(Path(), 450);
    // Adds 9 bytes to the 405 already there, 414 in all, so the new run appends and does not
    // rotate.
    again.Write("next run");
  }
  std::ifstream in2(Path());
  std::string text2((std::istreambuf_iterator<char>(in2)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(text2.ends_with("last\nnext run\n"));
}

TEST_F(AnalyticsFileTest, APauseWritesTheRecordsOfTheRunningGame) {
  engine::Engine engine;
  JsonLinesAnalytics sink;
  AnalyticsFile file(Path());
  sink.AddOutput(&file);
  Analytics::SetSink(&sink);
  AnalyticsPump::Install();
  EXPECT_EQ(&AnalyticsPump::Install(), &AnalyticsPump::Install()) << "one pump per run";
  engine.Frame(1.0 / 60);
  Analytics::Event("turn_to_crypto");
  // Only two frames, 1/30 s, have passed, so the record is still waiting in memory and the pause
  // is what brings it to the file.
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(std::filesystem::exists(Path()));
  engine.NotifyPause(true);
  std::vector<nlohmann::json> lines = ReadLines(Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "turn_to_crypto");
  // While it plays, within about a second of real time.
  engine.NotifyPause(false);
  Analytics::Event("turn_to_third_currency");
  // 90 frames make 1.5 s, enough to pass the one-second interval. The file then holds two lines,
  // as the record written at the pause is not written again.
  for (int i = 0; i < 90; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(ReadLines(Path()).size(), 2u);
  // The sink is a local object, so Analytics must let go of it before the test returns.
  Analytics::SetSink(nullptr);
}

}  // namespace
}  // namespace presswork
