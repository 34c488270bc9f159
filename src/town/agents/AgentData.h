#pragma once
// Authored data of the town's agents: routes with their prerequisite buildings, how many agents
// of a kind may move at once, the meshes of their looks and the worker routes per building.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"
#include "src/town/agents/AgentTown.h"
#include "src/town/agents/Path.h"

namespace presswork {

// A route for pedestrians or vehicles, walked only while every listed building produces.
struct NonWorkerAgentTaskData {
  Path _path;
  std::vector<const IAgentWorkSite*> _preRequistuildings;

  // True when every prerequisite building is in production (always, without prerequisites).
  bool IsEligible() const;
};
struct PedestrianTaskData : NonWorkerAgentTaskData {};
struct VehicleTaskData : NonWorkerAgentTaskData {};

struct AgentSpawnData {
  // Minimum and maximum seconds between spawn attempts.
  engine::Vector2 _newPathSelectionDelayRandomness{1, 2};
  // The most agents of this kind moving at once, by the number of buildings in production.
  std::vector<int32_t> _concurrentAgentCount;

  // The entry for that many producing buildings; past the end the last entry, none: 0.
  int32_t ConcurrentAgentCount(int productionBuildingCount) const;
};
struct PedestrianSpawnData : AgentSpawnData {};
struct VehicleSpawnData : AgentSpawnData {};

// Mesh names of the looks.
struct AgentRenderData {
  std::vector<std::string> _characterMeshes;
  std::vector<std::string> _vehicleMeshes;
};

// The route from the worker area to each building's site; its last transform is the working spot.
using BuildingPathDictionary = std::unordered_map<const IAgentWorkSite*, Path>;

}  // namespace presswork
