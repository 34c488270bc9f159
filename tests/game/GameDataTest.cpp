/*
 * Checks that the game's authored data loads as shipped and that broken data is refused with an
 * error naming the file, the field and the reason. The bad cases are written to a temporary root,
 * either as two small files or as an edited copy of the shipped data, and loaded through the same
 * function the game uses. A refused load has no data and a filled error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "src/game/GameData.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

TEST(GameDataTest, TheShippedDataLoads) {
  const GameDataResult r = LoadGameData(DefaultDataRoot());
  ASSERT_TRUE(r.data) << r.error;
  EXPECT_EQ(r.data->appSettings.GetSaveFormat(), SaveFormat::JSON);
  // The level at index 1 is read next, so a shorter list has to stop the test here.
  ASSERT_GE(r.data->allLevels->Levels.size(), 2u);
  EXPECT_EQ(r.data->allLevels->Levels[1]->LevelControllerType(), "DefaultLevelController");
}

TEST(GameDataTest, BadFilesNameThePathFieldAndReason) {
  const std::string good = R"({"qualityLevel":"High","saveFormat":"JSON","logFilterType":"Exception"})";
  const std::string levels = R"({"levels":[{"id":"a","controller":"DefaultLevelController"},{"id":"b","controller":"DefaultLevelController"}]})";
  struct Case {
    const char* name;
    std::string app, all, expected;
  };
  // Each case spoils one of the two files and keeps the other good, so the error can have only the
  // named cause. The expected text is searched for as a part, which lets the controller case leave
  // out the list of accepted names.
  const Case cases[] = {
      {"not JSON", "{", levels, "AppSettings.json: (file): is not valid JSON"},
      {"unknown quality", R"({"qualityLevel":"Ultra","saveFormat":"JSON","logFilterType":"Log"})", levels,
       "AppSettings.json: qualityLevel: 'Ultra' is not one of Low, Medium, High"},
      {"missing field", R"({"qualityLevel":"Low","logFilterType":"Log"})", levels, "AppSettings.json: saveFormat: is missing"},
      {"one level", good, R"({"levels":[{"id":"a","controller":"DefaultLevelController"}]})",
       "AllLevels.json: levels: needs at least two levels"},
      {"bad controller", good, R"({"levels":[{"id":"a","controller":"DefaultLevelController"},{"id":"b","controller":"X"}]})",
       "AllLevels.json: levels[1].controller: 'X' is not one of"},
      {"empty id", good, R"({"levels":[{"id":"","controller":"DefaultLevelController"},{"id":"b","controller":"DefaultLevelController"}]})",
       "AllLevels.json: levels[0].id: must be a non-empty text"},
  };
  const fs::path root = fs::temp_directory_path() / "presswork-gamedata-test";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(root / "app");
    // The unnamed streams close at the end of their statements, so both files are complete on disk
    // before the loader reads them.
    std::ofstream(root / "app" / "AppSettings.json") << c.app;
    std::ofstream(root / "app" / "AllLevels.json") << c.all;
    const GameDataResult r = LoadGameData(root.string());
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
  }
  fs::remove_all(root);
  // The root has just been deleted, so this load meets no file at all.
  EXPECT_NE(LoadGameData(root.string()).error.find("AppSettings.json: (file): "), std::string::npos)
      << "a missing file is named too";
}

// Each worker the menu can buy is created at a spawn point of its own; a town with fewer would
// leave the last workers out.
TEST(GameDataTest, TownsWithFewerSpawnPointsThanBuyableWorkersAreRefused) {
  const fs::path root = fs::temp_directory_path() / "presswork-gamedata-spawn-test";
  // A folder left by a broken-off run would make the copy fail on files that already exist.
  fs::remove_all(root);
  fs::copy(DefaultDataRoot(), root, fs::copy_options::recursive);
  const fs::path towns = TownDataPath(root.string());
  nlohmann::json j = nlohmann::json::parse(std::ifstream(towns));
  // A reference into the document, so that cutting the list to its first three points changes what
  // is written back.
  nlohmann::json& points = j["towns"][1]["workerSpawnPoints"];
  while (points.size() > 3) points.erase(points.size() - 1);
  std::ofstream(towns) << j.dump();
  const GameDataResult r = LoadGameData(root.string());
  EXPECT_FALSE(r.data);
  // The town's name is taken from the data, but the 10 is fixed here and has to follow if the
  // number of workers that can be bought changes.
  EXPECT_NE(r.error.find("Towns.json: " + j["towns"][1]["name"].get<std::string>() +
                         ".workerSpawnPoints: 3 spawn points for up to 10 workers"),
            std::string::npos)
      << r.error;
  fs::remove_all(root);
}

}  // namespace
}  // namespace presswork
