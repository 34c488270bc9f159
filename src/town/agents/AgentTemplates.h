#pragma once
// Templates of the town's agents: the agent (controller and movement) at the root and its model
// (mesh, animator, renderer and accessories) as the child "Model". Mesh names come from the
// render data; the data must outlive every agent made from the template.

#include <string>

#include "engine/core/Template.h"

namespace presswork {

struct AgentRenderData;

enum class PedestrianLook { Plain, Rome, Future };

engine::Template WorkerAgentTemplate(std::string name = "TownWorker");
engine::Template PedestrianAgentTemplate(const AgentRenderData* renderData, PedestrianLook look = PedestrianLook::Plain,
                                         std::string name = "Pedestrian");
engine::Template VehicleAgentTemplate(const AgentRenderData* renderData, bool romeLook = false,
                                      std::string name = "Vehicle");

}  // namespace presswork
