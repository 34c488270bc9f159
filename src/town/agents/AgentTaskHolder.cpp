#include "src/town/agents/AgentTaskHolder.h"

#include "src/town/agents/AgentRandom.h"

namespace presswork {
namespace {

// Uniform among the eligible records without gathering them: count, draw, walk to the draw.
template <class T>
const T* RandomEligible(const std::vector<T>& tasks) {
  size_t eligible = 0;
  for (const T& t : tasks) eligible += t.IsEligible();
  if (eligible == 0) return nullptr;
  size_t pick = AgentRandom::Index(eligible);
  for (const T& t : tasks)
    if (t.IsEligible() && pick-- == 0) return &t;
  return nullptr;
}

}  // namespace

const PedestrianTaskData* AgentTaskHolder::GetPedestrianRandomTask() const {
  return RandomEligible(_pedestrianTaskDatas);
}

const VehicleTaskData* AgentTaskHolder::GetVehicleRandomTask() const { return RandomEligible(_vehicleTaskData); }

}  // namespace presswork
