#include "DeferredGameData.h"

#include <cstdlib>
#include <utility>

#include "StartTiming.h"
#include "engine/core/Log.h"
#include "src/game/StartupScene.h"

namespace presswork::web {

const GameData& DeferredGameData::Get() {
  if (data_) return *data_;
  GameDataResult result = LoadGameData(root_);
  if (!result.data) {
    engine::Log::Error("presswork: bad data: " + result.error);
    std::abort();
  }
  data_ = std::move(result.data);
  data_->adverts = true;
  scenes_ = GameBuildList(*data_);
  MarkStartStep("data");
  if (auto done = std::exchange(whenLoaded_, nullptr)) done(*data_);
  return *data_;
}

void DeferredGameData::WhenLoaded(std::function<void(const GameData&)> done) {
  if (data_) done(*data_);
  else whenLoaded_ = std::move(done);
}

std::vector<engine::SceneDefinition> DeferredGameData::BuildList() {
  // The scenes' paths and the bootstrap's builder, which reads no game data, come from a list
  // made on empty data; every other scene is built from the list on the data read.
  std::vector<engine::SceneDefinition> list = GameBuildList(GameData{});
  for (size_t i = 1; i < list.size(); ++i)
    list[i].build = [this, i](engine::Scene& scene) {
      Get();
      scenes_[i].build(scene);
    };
  return list;
}

}  // namespace presswork::web
