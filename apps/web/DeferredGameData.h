#pragma once
// The authored data, read when the game first needs it rather than before the page's first
// frame. The SDK's bootstrap scene, which shows the loading window and (on a first visit) the
// consent window, is built without it; reading it takes about a tenth of a second in a browser,
// which a first visit spends while the consent window waits for the player instead.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "src/game/GameData.h"

namespace presswork::web {

class DeferredGameData {
 public:
  explicit DeferredGameData(std::string root) : root_(std::move(root)) {}

  bool Loaded() const { return data_.has_value(); }
  // Reads the data once. A bad file is a broken build: the reason goes to the console and the
  // page stops there, as the game cannot start on it.
  const GameData& Get();
  // Calls done with the data once it is read (at once when it already is); one at a time.
  void WhenLoaded(std::function<void(const GameData&)> done);

  // The game's build list whose scenes after the bootstrap read the data (Get) when they are
  // first built.
  std::vector<engine::SceneDefinition> BuildList();

 private:
  std::string root_;
  std::optional<GameData> data_;
  std::vector<engine::SceneDefinition> scenes_;  // the build list on the data, once read
  std::function<void(const GameData&)> whenLoaded_;
};

}  // namespace presswork::web
