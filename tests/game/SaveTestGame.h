#pragma once
// A small game for the save system's tests: one system with a saved field of every kind, the
// launch of an engine on a test folder, and the fixture that owns the folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "src/framework/save/SaveSystem.h"

namespace presswork::test {

namespace fs = std::filesystem;

// A system with one saved field of every kind.
class ExampleSystem : public BaseSystem<ExampleSystem> {
 public:
  bool flag = true;
  int32_t level = 1;
  int64_t big = 1;
  float rate = 0.5f;
  double money = 10;
  std::string name = "start";
  DateTime seen = DateTime::FromUnixSeconds(int64_t{1'700'000'000});
  GameStateHistory history;
  SaveRecord score;
  int postLoads = 0;

  void VisitSavedFields(SavedFieldVisitor& v) override {
    v.Field("Vantor.Example.Flag", flag);
    v.Field("Vantor.Example.Level", level);
    v.Field("Vantor.Example.Big", big);
    v.Field("Vantor.Example.Rate", rate);
    v.Field("Vantor.Example.Money", money);
    v.Field("Vantor.Example.Name", name);
    v.Field("Vantor.Example.Seen", seen);
    v.Field("Vantor.Example.History", history);
    v.Field("Vantor.Example.Score", score);
  }
  void PostLoad() override { ++postLoads; }
};

// A later version of ExampleSystem's save: one more field.
class ExampleSystemV2 : public BaseSystem<ExampleSystemV2> {
 public:
  int32_t level = 1;
  int32_t added = 42;
  void VisitSavedFields(SavedFieldVisitor& v) override {
    v.Field("Vantor.Example.Level", level);
    v.Field("Vantor.Example.Added", added);
  }
};

// One launch of the game: an engine on the test's data folder with the start-up systems.
template <class Game = ExampleSystem>
struct Launch {
  explicit Launch(const std::string& folder, SaveFormat format = SaveFormat::JSON) {
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [format](engine::Scene& s) {
                                     // Out of order on purpose: priorities decide.
                                     engine::SceneObject::CreateIn(s, "Game").AddComponent<Game>();
                                     engine::SceneObject::CreateIn(s, "Save").AddComponent<SaveSystem>();
                                     AppSettings settings;
                                     settings.saveFormat = format;
                                     engine::SceneObject::CreateIn(s, "App").AddComponent<AppSystem>(settings);
                                   }}});
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);  // the first un-pause notice
  }
  ~Launch() { engine.Quit(); }
  SaveSystem& Save() { return *Vantor::GetSystem<SaveSystem>(); }
  Game& System() { return *Vantor::GetSystem<Game>(); }
  void Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
  engine::Engine engine;
};

class SaveSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test::FreshTestFolder("save");
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string SaveFile() const { return folder + "/Save.dat"; }
  void Overwrite(const std::string& bytes) const { std::ofstream(SaveFile(), std::ios::binary) << bytes; }
  std::string ReadSave() const {
    std::string bytes;
    engine::ReadFile(SaveFile(), bytes);
    return bytes;
  }
  std::string folder;
};

}  // namespace presswork::test
