// The save never loses the last good game: bad files of every kind recover from a backup,
// unreadable copies are kept, and a start with no good copy touches nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <functional>
#include <vector>

#include "SaveTestGame.h"
#include "engine/EngineFixture.h"
#include "engine/storage/Base64.h"
#include "src/framework/save/SaveEvents.h"
#include "src/framework/systems/Vantor.h"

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
  // A directory is listed in no particular order, so the paths are sorted by name to give callers
  // a stable result.
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> kept;
  for (const fs::path& p : paths) {
    std::string bytes = "<folder>";
    // symlink_status looks at the entry itself and does not follow it. Following a link that
    // points to itself would fail, and a link to a folder would pass for a folder.
    if (!fs::is_directory(fs::symlink_status(p))) engine::ReadFile(p.string(), bytes);
    if (fs::is_symlink(fs::symlink_status(p))) bytes = "<link>";
    kept.push_back(bytes);
  }
  return kept;
}

// Stands in for a stored backup gone bad. It opens the preferences file with an engine of its own,
// so call it while no game is running, and Save is needed to put the text on disk.
void SetBackupText(const std::string& folder, const std::string& text) {
  engine::Engine e;
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
  engine::Prefs::SetString("Presswork_BACKUP", text);
  engine::Prefs::Save();
}

std::string BackupText(const std::string& folder) {
  engine::Engine e;
  // A new backend is opened on the file, so this returns what reached the disk and not a value
  // some running game holds in memory.
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
  return engine::Prefs::GetString("Presswork_BACKUP");
}

// Gives -1 both for bytes that do not decode and for a save without the level. The tests compare
// with real levels, so either fault fails the check.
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
    // The game lives only inside this function and is closed on return, so the tests can damage
    // the files without a running game writing over them.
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
    // Called with the path of the save file after the game has closed and before the next one
    // starts.
    std::function<void(const std::string& save)> damage;
    bool kept;  // the bad thing is kept as a .corrupt
  };
  // The folder holds another folder, so it cannot be removed as if it were a file or an empty
  // directory. The link points to its own name and can never be opened. Only the missing file
  // leaves nothing to keep.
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
#ifdef __EMSCRIPTEN__
    // The page's file system has neither links nor sparse files; a gigabyte there is real memory.
    if (std::string(k.name) == "a link loop" || std::string(k.name) == "1 GB") continue;
#endif
    // Without a clean folder the .corrupt files of earlier cases would be counted in this one, and
    // an older backup could do the recovering.
    Fresh();
    SaveLevel12();
    k.damage(SaveFile());
    engine::test::LogRecorder log;
    Launch run(folder);
    EXPECT_EQ(run.System().level, 12) << "restarted into the backed-up game";
    EXPECT_TRUE(log.Contains("The backup was used"));
    if (std::string(k.name) == "1 GB") {
      EXPECT_TRUE(log.Contains("larger than"));
    }
    // Checked before the explicit save below: when a backup is used, the bad copy is already set
    // aside during the start.
    EXPECT_EQ(KeptCopies(folder).size(), k.kept ? 1u : 0u);
    run.Save().PersistData();
    EXPECT_EQ(LevelIn(ReadSave()), 12) << "the next write is a good file again";
    // The stored backup is the save's bytes in Base64. It is checked after a further save because
    // that is the moment when damaged content could replace the last good copy.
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
    // Four saves were made, at levels 1 to 4. bak1 matches the newest save with level 4, bak2
    // holds 3 and bak3 holds 2, so level 1 has dropped out and there is no bak4.
    EXPECT_EQ(LevelIn(bytes), 5 - n) << "bak" << n;
  }
  EXPECT_FALSE(fs::exists(SaveFile() + ".bak4"));
  // Only bak2 still holds a game.
  std::ofstream(SaveFile(), std::ios::binary) << "bad";
  std::ofstream(SaveFile() + ".bak1", std::ios::binary) << "bad too";
  // With the file, bak1 and the stored text all unusable, the search has to go on to bak2, which
  // holds level 3.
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
  // Level 1 is what a new game starts with. The start must succeed even though every copy is bad.
  EXPECT_EQ(run.System().level, 1);
  EXPECT_TRUE(log.Contains("No copy holds a game"));
  EXPECT_EQ(ReadSave(), "bad file") << "the start touches nothing";
  EXPECT_EQ(BackupText(folder), "bad backup");
  // Nothing is set aside yet, unlike a start that finds a backup. The bad copies stay where they
  // are until the first save is about to replace them.
  EXPECT_TRUE(KeptCopies(folder).empty());
  run.Save().PersistData();
  std::vector<std::string> kept = KeptCopies(folder);
  // Sorted by content, since the test asks that all three copies are kept and not in which order.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"bad backup", "bad bak1", "bad file"}));
  EXPECT_EQ(LevelIn(ReadSave()), 1);
}

TEST_F(SaveRecoveryTest, DistinctCorruptCopiesAreKeptUpToFive) {
  SaveLevel12();
  // The texts are damage 0, 0, 2, 3, 4, 5 and 6, six different ones. Five may be kept, so the
  // oldest, damage 0, is the one that goes.
  for (int i = 0; i < 7; ++i) {
    // The second damage repeats the first: a copy already kept is not kept twice.
    std::ofstream(SaveFile(), std::ios::binary) << "damage " << (i == 1 ? 0 : i);
    Launch run(folder);
    EXPECT_EQ(run.System().level, 12);
    // Puts a good file back, so each pass damages a good save and recovers again from an intact
    // backup.
    run.Save().PersistData();
  }
  EXPECT_EQ(KeptCopies(folder), (std::vector<std::string>{"damage 2", "damage 3", "damage 4", "damage 5", "damage 6"}));
}

TEST_F(SaveRecoveryTest, StaleTemporaryFilesAreRemovedAtStart) {
  SaveLevel12();
  // Three leftovers of interrupted writes, one of them in a subfolder. The name notes.tmp-kept
  // below also has .tmp- in it, but belongs to no file of the game and must stay.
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


// Files above a few bytes cannot be written while it lives: the process meets a full disk.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write just returns an error, as it would on a full disk. It has to be ignored
    // before the limit is lowered.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without special rights. The limit holds for the whole process, log and
    // result files included.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    // The limit goes back first, while the signal is still ignored, so no write in between can end
    // the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// The handler is a plain function and cannot capture anything, so the messages go into a global.
// The test clears it before registering the handler.
std::vector<std::string> g_notices;
void RecordNotice(SaveWriteFailedEvent& e) { g_notices.push_back(e.Message); }

TEST_F(SaveRecoveryTest, AFailedWriteKeepsTheGameInMemoryRetriesAndTellsThePlayerOncePerMinute) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the web build's file system takes no file-size limit to fill the disk with";
#endif
  SaveLevel12();
  Launch run(folder);
  g_notices.clear();
  EventManager::RegisterHandler(EventHandler<SaveWriteFailedEvent>(&RecordNotice));
  run.System().level = 20;
  {
    FileSizeLimit full;
    // Pausing makes the game save, and here that write fails. Resuming would normally be a chance
    // to load the file again, which still holds level 12; the newer level 20 exists in memory only
    // and must win.
    run.engine.NotifyPause(true);
    EXPECT_FALSE(run.Save().WriteStatus().lastError.empty());
    run.engine.NotifyPause(false);
    EXPECT_EQ(run.System().level, 20) << "the resume does not roll back to the older file";
    run.Advance(5);  // retries at 1, 2 ... seconds
    EXPECT_GE(run.Save().WriteStatus().consecutiveFailures, 3);
    ASSERT_EQ(g_notices.size(), 1u) << "at most one notice a minute";
    // The last part is the system's own text for a write over the file-size limit.
    EXPECT_EQ(g_notices[0], "Progress could not be saved: File too large");
  }
  EXPECT_EQ(LevelIn(ReadSave()), 12) << "the good file is untouched";
  // The limit ended with the block above. The wait is longer than before because the pauses
  // between retries have grown, and no new save is asked for: the pending retry has to succeed by
  // itself.
  run.Advance(20);
  EXPECT_TRUE(run.Save().WriteStatus().lastError.empty()) << "a retry succeeds once the disk has room";
  EXPECT_FALSE(run.Save().WriteStatus().lastWrite.empty());
  EXPECT_EQ(LevelIn(ReadSave()), 20);
  EventManager::UnregisterHandler(EventHandler<SaveWriteFailedEvent>(&RecordNotice));
}

TEST_F(SaveRecoveryTest, TheWriterRefusesWhatTheReaderWould) {
  Launch run(folder);
  engine::test::LogRecorder log;
  const std::string longKey(70'000, 'k');
  // Both values are refused when they are set, not when the file is written. If either got into
  // the data, the whole save could become one that the reader rejects, and the level saved below
  // would be lost with it.
  run.Save().Set<int32_t>(longKey, 1);
  run.Save().Set<std::string>("Custom.Text", std::string(2 * 1024 * 1024, 'x'));
  EXPECT_FALSE(run.Save().Data().Contains(longKey));
  EXPECT_FALSE(run.Save().Data().Contains("Custom.Text"));
  EXPECT_TRUE(log.Contains("Value refused"));
  run.System().level = 7;
  run.Save().PersistData();
  EXPECT_EQ(LevelIn(ReadSave()), 7) << "the save still reads";
}

// A system that lives in a scene of its own, as a level's systems do.
class SceneLocalSystem : public BaseSystem<SceneLocalSystem> {
 public:
  // The rounds below use 0, 1 and 2, so neither this starting value nor the -1 used as the
  // fallback can pass for a saved count.
  int32_t count = 3;
  void VisitSavedFields(SavedFieldVisitor& v) override { v.Field("Vantor.Example.SceneLocal", count); }
};

TEST_F(SaveRecoveryTest, ADestroyedSystemLeavesTheSaveSystem) {
  Launch run(folder);
  engine::SceneObject::Create("Vantor").AddComponent<Vantor>();
  for (int round = 0; round < 3; ++round) {
    auto& o = engine::SceneObject::Create("level system");
    o.AddComponent<SceneLocalSystem>().count = round;
    run.engine.Frame(1.0 / 60);
    // PersistData has not been called since the count was set, so the value can reach the save
    // only if it is collected while the system is being destroyed.
    engine::DestroyImmediate(o);
    // Under the address sanitizer a savable kept after its destruction fails here.
    run.Save().PersistData();
    // A pause and a resume send the save system through its savables once more, now that the
    // destroyed system must no longer be among them.
    run.engine.NotifyPause(true);
    run.engine.NotifyPause(false);
    EXPECT_EQ(run.Save().Get<int32_t>("Vantor.Example.SceneLocal", -1), round) << "saved as it went";
  }
}

}  // namespace
}  // namespace presswork
