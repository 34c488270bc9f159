/*
 * Ties the level interface to LevelSystem: the panel rewrites its text when a level has loaded,
 * and both buttons turn a click into the same three-step load. A button lowers its flag before it
 * loads, so further clicks do nothing until OnEnable raises the flag again.
 */
#include "src/app/levels/LevelUi.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/app/levels/LevelSystem.h"
#include "src/framework/events/EventManager.h"

namespace presswork {
namespace {
void ConfigureAndLoad(LevelSystem* levels) {
  // Without a level system the click is lost: the caller has already lowered its flag.
  if (!levels) return;
  levels->SetLevel();
  levels->SetLevelContoller();
  levels->LoadLevel();
}
}  // namespace

LevelSystem* LevelPanel::GetLevelSystem() {
  // Looked up on first use and again whenever the reference reads empty.
  if (!_levelSystem) _levelSystem = Vantor::GetSystem<LevelSystem>();
  return static_cast<LevelSystem*>(_levelSystem.Get());
}

void LevelPanel::OnEnable() { EventManager::RegisterHandler(this, &LevelPanel::OnLevelLoaded); }
void LevelPanel::OnDisable() { EventManager::UnregisterHandler(this, &LevelPanel::OnLevelLoaded); }

void LevelPanel::OnLevelLoaded(LevelLoadedEvent&) {
  LevelSystem* levels = GetLevelSystem();
  // With a highest level of 7 this writes "Level 7", whatever the current level number is.
  if (engine::Text* text = levelText.Get(); text && levels)
    text->SetText("Level " + std::to_string(levels->HighestLevelNumber()));
}

void PlayButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { _StartFirstLevel(); });
}

void PlayButton::_StartFirstLevel() {
  if (!canEnter) return;
  canEnter = false;
  ConfigureAndLoad(Vantor::GetSystem<LevelSystem>());
}

LevelSystem* RestartButton::GetLevelSystem() {
  if (!_levelSystem) _levelSystem = Vantor::GetSystem<LevelSystem>();
  return static_cast<LevelSystem*>(_levelSystem.Get());
}

void RestartButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { _RestartLevel(); });
}

void RestartButton::_RestartLevel() {
  if (!canRestart) return;
  canRestart = false;
  ConfigureAndLoad(GetLevelSystem());
}

}  // namespace presswork
