#pragma once
// The build state shared by town buildings and the town's worker area. A site only moves
// forward, and the state is saved as this integer, so the values never change.

#include <cstdint>

namespace presswork {

enum class ConstructionState : int32_t {
  Locked = 0,
  ReadyForConstruction = 1,
  UnderConstruction = 2,
  ConstructionComplete = 3,
  Production = 4,
};

// "Locked", "ReadyForConstruction", ..., as reports name the states.
constexpr const char* ConstructionStateName(ConstructionState state) {
  switch (state) {
    case ConstructionState::Locked: return "Locked";
    case ConstructionState::ReadyForConstruction: return "ReadyForConstruction";
    case ConstructionState::UnderConstruction: return "UnderConstruction";
    case ConstructionState::ConstructionComplete: return "ConstructionComplete";
    case ConstructionState::Production: return "Production";
  }
  return "Unknown";
}

}  // namespace presswork
