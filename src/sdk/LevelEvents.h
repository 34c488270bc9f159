#pragma once

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class ILevel;

struct LevelLoadedEvent : CustomEventOf<LevelLoadedEvent> {
  ILevel* LevelData = nullptr;
  void* Reference = nullptr;  // supplied by the level controller; the game's controllers pass none
  int HighestLevelIndex = 0;
  static LevelLoadedEvent Create(ILevel* level, void* reference, int highestLevelIndex) {
    LevelLoadedEvent e;
    e.LevelData = level;
    e.Reference = reference;
    e.HighestLevelIndex = highestLevelIndex;
    return e;
  }
};

struct LevelUnloadedEvent : CustomEventOf<LevelUnloadedEvent> {
  static LevelUnloadedEvent Create() { return {}; }
};

}  // namespace presswork
