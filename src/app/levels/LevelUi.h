#pragma once
// Level interface components: the level number panel and the play and restart buttons. Each
// button acts once per enabling.

#include "engine/core/Component.h"
#include "src/sdk/LevelEvents.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace presswork {

class LevelSystem;

// Shows "Level " and the highest level number on every level load while enabled.
class LevelPanel : public engine::Component {
 public:
  LevelPanel() = default;
  explicit LevelPanel(engine::Text* text) : levelText(text) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(LevelLoadedEvent& e);
  LevelSystem* GetLevelSystem();

  engine::Ref<engine::Text> levelText;  // authored
  engine::Ref<engine::Component> _levelSystem;
};

// Its button (on the same object) loads the current level, once per enabling.
class PlayButton : public engine::Component {
 public:
  bool CanEnter() const { return canEnter; }
  void _StartFirstLevel();

  void Awake() override;
  void OnEnable() override { canEnter = true; }

 private:
  bool canEnter = true;
};

// Its button (on the same object) loads the current level again, once per enabling.
class RestartButton : public engine::Component {
 public:
  bool CanRestart() const { return canRestart; }
  void _RestartLevel();

  void Awake() override;
  void OnEnable() override { canRestart = true; }
  void OnDisable() override { canRestart = false; }

 private:
  LevelSystem* GetLevelSystem();
  engine::Ref<engine::Component> _levelSystem;
  bool canRestart = true;
};

}  // namespace presswork
