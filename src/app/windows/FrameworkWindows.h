#pragma once
// The framework's state windows: shown on entering a game state, hidden on leaving it.

#include "src/app/windows/BaseWindow.h"

namespace presswork {

// Shown in the initial game state.
class MainMenuWindow : public BaseWindow {};

// Shown in the playing state.
class GamePlayWindow : public BaseWindow {};

// Shown in the won state; its next button loads the current level again.
class GameWonWindow : public BaseWindow {
 public:
  void _NextButton();
};

// Shown in the failed state; its retry button loads the current level again.
class GameFailedWindow : public BaseWindow {
 public:
  void _RetryButton();
};

}  // namespace presswork
