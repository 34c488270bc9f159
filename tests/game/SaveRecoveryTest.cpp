// The save never loses the last good game: bad files of every kind recover from a backup,
// unreadable copies are kept, and a start with no good copy touches nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "SaveTestGame.h"
#include "engine/EngineFixture.h"
#include "engine/storage/Base64.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using test::Launch;
using test::SaveSystemTest;

// The contents of the kept .corrupt files (folders read as "<folder>"), oldest first.
std::vector<std::string> KeptCopies(const std::string& folder) {
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().ends_with(".corrupt")) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> kept;
  for (const fs::path& p : paths) {
    std::string bytes = "<folder>";
    if (!fs::is_directory(fs::symlink_status(p))) engine::ReadFile(p.string(), bytes);
    if (fs::is_symlink(fs::symlink_status(p))) bytes = "<link>";
    kept.push_back(bytes);
  }
  return kept;
}

void SetBackupText(const std::string& folder, const std::string& text) {
  engine::Engine e;
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
  engine::Prefs::SetString("Presswork_BACKUP", text);
  engine::Prefs::Save();
}

std::string BackupText(const std::string& folder) {
  engine::Engine e;
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
  return engine::Prefs::GetString("Presswork_BACKUP");
}

int32_t LevelIn(const std::string& bytes) {
  DecodeResult d = DecodeSaveData(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), SaveFormat::JSON);
  if (!d) return -1;
  const int32_t* level = d.data->Find<int32_t>("Vantor.Example.Level");
  return level ? *level : -1;
}

class SaveRecoveryTest : public SaveSystemTest {
 protected:
  // A game at level 12 saved once: file, stored backup and bak1 hold it.
  void SaveLevel12() {
    Launch run(folder);
    run.System().level = 12;
    run.Save().PersistData();
  }
  void Fresh() {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
};

TEST_F(SaveRecoveryTest, EveryKindOfBadFileRecoversAndTheBackupSurvivesTheNextSave) {
  struct Case {
    const char* name;
    std::function<void(const std::string& save)> damage;
    bool kept;  // the bad thing is kept as a .corrupt
  };
  const Case cases[] = {
      {"missing", [](const std::string& save) { fs::remove(save); }, false},
      {"a folder", [](const std::string& save) { fs::remove(save); fs::create_directories(save + "/inside"); }, true},
      {"a link loop", [](const std::string& save) { fs::remove(save); fs::create_symlink("Save.dat", save); }, true},
      {"garbage", [](const std::string& save) { std::ofstream(save, std::ios::binary) << "\x01\x02not a save"; }, true},
      {"empty", [](const std::string& save) { std::ofstream(save, std::ios::trunc); }, true},
      {"truncated", [](const std::string& save) { fs::resize_file(save, fs::file_size(save) / 2); }, true},
      // Sparse: no disk used; refused from its size, so no gigabyte is read into memory.
      {"1 GB", [](const std::string& save) { fs::resize_file(save, uint64_t{1} << 30); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    SaveLevel12();
    k.damage(SaveFile());
    engine::test::LogRecorder log;
    Launch run(folder);
    EXPECT_EQ(run.System().level, 12) << "restarted into the backed-up game";
    EXPECT_TRUE(log.Contains("The backup was used"));
    if (std::string(k.name) == "1 GB") EXPECT_TRUE(log.Contains("larger than"));
    EXPECT_EQ(KeptCopies(folder).size(), k.kept ? 1u : 0u);
    run.Save().PersistData();
    EXPECT_EQ(LevelIn(ReadSave()), 12) << "the next write is a good file again";
    const auto backup = engine::Base64Decode(BackupText(folder));
    ASSERT_TRUE(backup);
    EXPECT_EQ(LevelIn(std::string(backup->begin(), backup->end())), 12) << "the stored backup still holds the game";
  }
}

TEST_F(SaveRecoveryTest, BackupFilesRotateNewestFirstAndRecoverWhenTheOtherCopiesAreBad) {
  {
    Launch run(folder);
    for (int32_t level : {1, 2, 3, 4}) {
      run.System().level = level;
      run.Save().PersistData();
    }
  }
  for (int n = 1; n <= 3; ++n) {
    std::string bytes;
    ASSERT_TRUE(engine::ReadFile(SaveFile() + ".bak" + std::to_string(n), bytes));
    EXPECT_EQ(LevelIn(bytes), 5 - n) << "bak" << n;
  }
  EXPECT_FALSE(fs::exists(SaveFile() + ".bak4"));
  // Only bak2 still holds a game.
  std::ofstream(SaveFile(), std::ios::binary) << "bad";
  std::ofstream(SaveFile() + ".bak1", std::ios::binary) << "bad too";
  SetBackupText(folder, "%%% not base64");
  Launch run(folder);
  EXPECT_EQ(run.System().level, 3);
}

TEST_F(SaveRecoveryTest, WithNoGoodCopyTheGameStartsFreshAndKeepsEveryBadCopy) {
  SaveLevel12();
  std::ofstream(SaveFile(), std::ios::binary) << "bad file";
  std::ofstream(SaveFile() + ".bak1", std::ios::binary) << "bad bak1";
  SetBackupText(folder, "bad backup");
  engine::test::LogRecorder log;
  Launch run(folder);
  EXPECT_EQ(run.System().level, 1);
  EXPECT_TRUE(log.Contains("No copy holds a game"));
  EXPECT_EQ(ReadSave(), "bad file") << "the start touches nothing";
  EXPECT_EQ(BackupText(folder), "bad backup");
  EXPECT_TRUE(KeptCopies(folder).empty());
  run.Save().PersistData();
  std::vector<std::string> kept = KeptCopies(folder);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"bad backup", "bad bak1", "bad file"}));
  EXPECT_EQ(LevelIn(ReadSave()), 1);
}

TEST_F(SaveRecoveryTest, DistinctCorruptCopiesAreKeptUpToFive) {
  SaveLevel12();
  for (int i = 0; i < 7; ++i) {
    // The second damage repeats the first: a copy already kept is not kept twice.
    std::ofstream(SaveFile(), std::ios::binary) << "damage " << (i == 1 ? 0 : i);
    Launch run(folder);
    EXPECT_EQ(run.System().level, 12);
    run.Save().PersistData();
  }
  EXPECT_EQ(KeptCopies(folder), (std::vector<std::string>{"damage 2", "damage 3", "damage 4", "damage 5", "damage 6"}));
}

TEST_F(SaveRecoveryTest, StaleTemporaryFilesAreRemovedAtStart) {
  SaveLevel12();
  for (const char* name : {"Save.dat.tmp-a1B2c3", "Prefs.json.tmp-XyZ123", "DirectPath/Photo.dat.tmp-000000"})
    std::ofstream(folder + "/" + name) << "half written";
  std::ofstream(folder + "/notes.tmp-kept") << "not ours";
  Launch run(folder);
  EXPECT_FALSE(fs::exists(folder + "/Save.dat.tmp-a1B2c3"));
  EXPECT_FALSE(fs::exists(folder + "/Prefs.json.tmp-XyZ123"));
  EXPECT_FALSE(fs::exists(folder + "/DirectPath/Photo.dat.tmp-000000"));
  EXPECT_TRUE(fs::exists(folder + "/notes.tmp-kept"));
  EXPECT_EQ(run.System().level, 12);
}

}  // namespace
}  // namespace presswork
