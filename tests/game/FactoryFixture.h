#pragma once
// A whole game on a fresh data folder, driven frame by frame, with the factory's parts found by
// name. The authored data and the device can be changed before the launch.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ConsentedGame.h"
#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "src/game/GameData.h"
#include "src/game/StartupScene.h"
#include "src/economy/CurrencySystem.h"

namespace presswork::test {

class FactoryTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    folder = FreshTestFolder("factory");
    data = *LoadGameData(DefaultDataRoot()).data;
  }
  void TearDown() override {
    Close();
    std::filesystem::remove_all(folder);
  }

  // With the wall clock that far ahead, as a player coming back after a while.
  void Launch(double clockOffsetSeconds = 0) {
    engine_ = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessPlatform>(device));
    engine_->GetPlatform().SetPersistentDataPath(folder);
    engine_->GetPlatform().SetClockOffset(clockOffsetSeconds);
    engine_->Scenes().SetBuildList(test::ConsentedGameBuildList(data));
    engine_->Scenes().LoadScene(0);
    Run(0.5);
  }
  void Close() {
    if (!engine_) return;
    engine_->NotifyPause(true);
    engine_->Quit();
    engine_.reset();
  }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine_->Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
  }

  // "Bands/Band1/Pallets": the first name is an active object, the rest its children (active
  // or not).
  static engine::SceneObject* Object(const std::string& path) {
    // Without a slash the search gives npos, and the first substr then takes the whole path as the
    // object's name.
    size_t start = 0, slash = path.find('/');
    engine::SceneObject* o = engine::FindSceneObject(path.substr(0, slash));
    while (o && slash != std::string::npos) {
      start = slash + 1;
      slash = path.find('/', start);
      engine::Transform* child = o->GetTransform().Find(path.substr(start, slash - start));
      o = child ? &child->GetSceneObject() : nullptr;
    }
    return o;
  }
  template <class T>
  T& Part(const std::string& name) {
    engine::SceneObject* o = Object(name);
    if (!o) ADD_FAILURE() << "no object named " << name;
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (!t) ADD_FAILURE() << name << " has no such component";
    return *t;
  }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  double Balance(CurrencyType type) { return Wallet().GetCurrency(type)->Currency(); }

  std::string folder;
  GameData data;
  // The phone the game starts on (its screen size above all).
  engine::DeviceFacts device;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace presswork::test
