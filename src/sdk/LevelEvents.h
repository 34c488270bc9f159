#pragma once
// The level notices. They live with the SDK, whose level reports follow them, so that the
// notice carries what the reports need and the SDK never asks the level system.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class ILevel;

struct LevelLoadedEvent : CustomEventOf<LevelLoadedEvent> {
  ILevel* LevelData = nullptr;
  void* Reference = nullptr;  // supplied by the level controller; the game's controllers pass none
  int HighestLevelIndex = 0;
  int CurrentLevelIndex = 0;
  static LevelLoadedEvent Create(ILevel* level, void* reference, int highestLevelIndex, int currentLevelIndex = 0) {
    LevelLoadedEvent e;
    e.LevelData = level;
    e.Reference = reference;
    e.HighestLevelIndex = highestLevelIndex;
    e.CurrentLevelIndex = currentLevelIndex;
    return e;
  }
};

struct LevelUnloadedEvent : CustomEventOf<LevelUnloadedEvent> {
  static LevelUnloadedEvent Create() { return {}; }
};

}  // namespace presswork
