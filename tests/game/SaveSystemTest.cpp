/*
 * Plays launches of a small game on a test folder and checks what reaches the save file and what a
 * later launch or a resume reads back. A Launch builds an engine with its start-up scene, and its
 * destructor quits the engine, so a restart is played by ending the first Launch in an inner scope
 * before making the second. Values go from the system's fields into the SaveData and then the file
 * when PersistData, a pause or the periodic save runs.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "engine/storage/Base64.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/Saver.h"
#include "SaveTestGame.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using test::ExampleSystem;
using test::ExampleSystemV2;
using test::Launch;
using test::SaveSystemTest;

TEST_F(SaveSystemTest, FirstLaunchStartsFromDefaultsAndTheFirstWriteHoldsThemAll) {
  engine::test::LogRecorder log;
  Launch run(folder);
  EXPECT_EQ(run.Save().GetSceneObject().Name(), "Save") << "the scene's save system, started inside AppSystem's start";
  EXPECT_FALSE(log.Contains("Reading error")) << "no file is no error";
  EXPECT_EQ(run.System().level, 1);
  EXPECT_FALSE(SaveSystem::HasSave());
  run.Save().PersistData();
  ASSERT_TRUE(SaveSystem::HasSave());
  // The keys are those ExampleSystem::VisitSavedFields names, so a field added there goes
  // unchecked until its key joins this list.
  for (const char* key : {"Vantor.Example.Flag", "Vantor.Example.Level", "Vantor.Example.Big", "Vantor.Example.Rate",
                          "Vantor.Example.Money", "Vantor.Example.Name", "Vantor.Example.Seen",
                          "Vantor.Example.History", "Vantor.Example.Score"})
    EXPECT_TRUE(run.Save().Data().Contains(key)) << key;
  // The backup is the Base64 of exactly the file's bytes.
  EXPECT_EQ(engine::Prefs::GetString("Presswork_BACKUP"), engine::Base64Encode(ReadSave()));
}

TEST_F(SaveSystemTest, EveryKindSurvivesARestartInBothFormats) {
  for (SaveFormat format : {SaveFormat::JSON, SaveFormat::Binary}) {
    SCOPED_TRACE(format == SaveFormat::JSON ? "json" : "binary");
    // The second round must not find the JSON round's save or prefs, so both start from an empty
    // folder.
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
      Launch run(folder, format);
      ExampleSystem& s = run.System();
      s.flag = false;
      s.level = -7;
      s.big = int64_t{1} << 60;
      // Compared with exact equality after the restart, as is the money, so the JSON text has to
      // carry enough digits to rebuild the same bits.
      s.rate = 0.1f;
      s.money = 1.2345678901234567e300;
      s.name = "quote\" newline\n tab\t";
      s.seen = DateTime::FromUnixSeconds(int64_t{1'800'000'000});
      s.history.states = {"GameInitialState", "GameReadyState", "GamePlayingState"};
      s.score.type = "ScoreRecord";
      s.score.Set("Best", int32_t{99});
      run.engine.NotifyPause(true);  // the pause writes the file
    }
    Launch run(folder, format);
    const ExampleSystem& s = run.System();
    EXPECT_FALSE(s.flag);
    EXPECT_EQ(s.level, -7);
    EXPECT_EQ(s.big, int64_t{1} << 60);
    EXPECT_EQ(s.rate, 0.1f);
    EXPECT_EQ(s.money, 1.2345678901234567e300);
    EXPECT_EQ(s.name, "quote\" newline\n tab\t");
    EXPECT_EQ(s.seen, DateTime::FromUnixSeconds(int64_t{1'800'000'000}));
    EXPECT_EQ(s.history.states.size(), 3u);
    ASSERT_NE(s.score.Find<int32_t>("Best"), nullptr);
    EXPECT_EQ(*s.score.Find<int32_t>("Best"), 99);
    // Launch also runs a frame that brings the first un-pause notice, and start and notice
    // together must come to a single load.
    EXPECT_EQ(s.postLoads, 1);
  }
}

TEST_F(SaveSystemTest, FieldAddedInALaterVersionGetsItsDefault) {
  {
    Launch run(folder);
    run.System().level = 5;
    run.Save().PersistData();
  }
  // The new system shares the Level key, so it takes the stored 5; the file has no Added key, so
  // 42 from the member's initialiser stays and joins the data.
  Launch<ExampleSystemV2> run(folder);
  EXPECT_EQ(run.System().level, 5);
  EXPECT_EQ(run.System().added, 42);
  EXPECT_TRUE(run.Save().Data().Contains("Vantor.Example.Added"));
}

TEST_F(SaveSystemTest, PauseWritesAndResumeReadsBack) {
  Launch run(folder);
  run.System().level = 3;
  run.engine.NotifyPause(true);
  {
    // While paused, the file changes under the game (as a restored cloud save would).
    SaveData edited = *DecodeSaveData(
                           std::span(reinterpret_cast<const uint8_t*>(ReadSave().data()), ReadSave().size()),
                           SaveFormat::JSON)
                           .data;
    edited.Set("Vantor.Example.Level", int32_t{8});
    const auto bytes = EncodeSaveData(edited, SaveFormat::JSON);
    Overwrite(std::string(bytes.begin(), bytes.end()));
  }
  // Counted after the pause, so the one extra PostLoad belongs to the resume. The member still
  // holds 3 here, so the 8 can only come from the edited file.
  const int postLoadsBefore = run.System().postLoads;
  run.engine.NotifyPause(false);
  EXPECT_EQ(run.System().level, 8);
  EXPECT_EQ(run.System().postLoads, postLoadsBefore + 1);
}

TEST_F(SaveSystemTest, PeriodicSaveRunsOnGameTime) {
  Launch run(folder);
  run.System().level = 4;
  engine::Time::SetTimeScale(0);
  run.Advance(20);
  EXPECT_FALSE(SaveSystem::HasSave()) << "game time stands still";
  engine::Time::SetTimeScale(1);
  // Advance turns 14.5 s into 870 frames of 1/60 s, and the next call adds 60 more, so the save
  // has to fall between about 14.5 and 15.5 s of game time. The 20 s at scale 0 must not count
  // towards it.
  run.Advance(14.5);
  EXPECT_FALSE(SaveSystem::HasSave());
  run.Advance(1);
  ASSERT_TRUE(SaveSystem::HasSave());
  EXPECT_NE(ReadSave().find("Vantor.Example.Level"), std::string::npos);
}

TEST_F(SaveSystemTest, ValueAccessRefusesEmptyKeysAndKeepsTypes) {
  Launch run(folder);
  SaveSystem& save = run.Save();
  engine::test::LogRecorder log;
  EXPECT_EQ(save.Get<int32_t>("", 5), 5);
  EXPECT_TRUE(log.Contains("Key is null or empty. Returning default value for requested type."));
  const size_t before = save.Data().Size();
  save.Set<int32_t>("", 1);
  EXPECT_EQ(save.Data().Size(), before);
  save.Set<int32_t>("Custom.Key", 7);
  EXPECT_EQ(save.Get<int64_t>("Custom.Key", -1), -1) << "a key is read with the type it was written with";
  EXPECT_EQ(save.Get<int32_t>("Custom.Key", -1), 7);
  // A default gives way to a value already stored, so the 7 stays and the 9 is dropped.
  save.SetDefault<int32_t>("Custom.Key", 9);
  EXPECT_EQ(save.Get<int32_t>("Custom.Key", -1), 7);
}

TEST_F(SaveSystemTest, SaverFallsBackToTheLevel1Key) {
  Launch run(folder);
  run.Save().Set<int32_t>("Level1_Machine_ab12_UpgradeLevel", 6);
  auto& saver = engine::SceneObject::Create("machine").AddComponent<Saver>("Machine", "ab12");
  EXPECT_EQ(saver.GetFullSaveKey("UpgradeLevel"), "Machine_ab12_UpgradeLevel");
  EXPECT_EQ(saver.GetValue<int32_t>("UpgradeLevel", 0), 6);
  // Asked of the save itself, not the Saver, so the Level1 fallback cannot supply this 6.
  EXPECT_EQ(run.Save().Get<int32_t>("Machine_ab12_UpgradeLevel", 0), 6) << "kept under the plain key from now on";
  EXPECT_EQ(saver.GetValue<int32_t>("Other", 3), 3);
  EXPECT_TRUE(run.Save().Data().Contains("Machine_ab12_Other")) << "the default is stored when neither key holds a value";
}

TEST_F(SaveSystemTest, WriteCreatesTheDirectPathFolderAndItsFiles) {
  Launch run(folder);
  run.Save().PersistData();
  EXPECT_TRUE(fs::is_directory(folder + "/DirectPath"));
  EXPECT_TRUE(fs::is_empty(folder + "/DirectPath"));
  run.Save().SetDirectWritable("Photo", std::make_shared<BytesSaveable>(std::vector<uint8_t>{1, 2, 3}));
  run.Save().Write();
  BytesSaveable read;
  EXPECT_TRUE(run.Save().TryGetDirectWritable("Photo", read));
  EXPECT_EQ(read.Bytes(), (std::vector<uint8_t>{1, 2, 3}));
  // A successful read does not by itself prove that the bytes reached the disk, so the file is
  // measured too: three bytes in and three in the file, with nothing added round them.
  EXPECT_EQ(fs::file_size(folder + "/DirectPath/Photo.dat"), 3u);
}

}  // namespace
}  // namespace presswork
