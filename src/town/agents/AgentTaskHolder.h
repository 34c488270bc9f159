#pragma once
// The town's pedestrian and vehicle routes, from which the traffic draws a route at random among
// those whose prerequisite buildings all produce.

#include <vector>

#include "engine/core/Component.h"
#include "src/town/agents/AgentData.h"

namespace presswork {

class AgentTaskHolder final : public engine::Component {
 public:
  AgentTaskHolder() = default;
  AgentTaskHolder(std::vector<PedestrianTaskData> pedestrianTasks, std::vector<VehicleTaskData> vehicleTasks)
      : _pedestrianTaskDatas(std::move(pedestrianTasks)), _vehicleTaskData(std::move(vehicleTasks)) {}

  // One eligible route chosen uniformly at random, or null when none qualifies.
  const PedestrianTaskData* GetPedestrianRandomTask() const;
  const VehicleTaskData* GetVehicleRandomTask() const;

  const std::vector<PedestrianTaskData>& PedestrianTasks() const { return _pedestrianTaskDatas; }
  const std::vector<VehicleTaskData>& VehicleTasks() const { return _vehicleTaskData; }

 private:
  std::vector<PedestrianTaskData> _pedestrianTaskDatas;
  std::vector<VehicleTaskData> _vehicleTaskData;
};

}  // namespace presswork
