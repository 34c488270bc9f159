#pragma once
// The always-present main canvas. Pop-ups are created inside its safe-area child. Its cheat
// buttons are switched off at start and never reachable in the game.

#include <vector>

#include "src/app/windows/BaseWindow.h"

namespace presswork {

class StaticMainCanvas : public BaseWindow {
 public:
  StaticMainCanvas() = default;
  explicit StaticMainCanvas(std::vector<engine::SceneObject*> cheatButtons);

  // The rectangle of the child that carries the safe area, found on first use; null if none.
  engine::RectTransform* SafeAreaRectTransform();

 protected:
  void Initialize() override;

 private:
  std::vector<engine::Ref<engine::SceneObject>> _cheatButtons;  // authored
  engine::Ref<engine::RectTransform> safeAreaTransform;
};

}  // namespace presswork
