/*
 * Decides from producing buildings whether a route is open and how many agents may move.
 */
#include "src/town/agents/AgentData.h"

namespace presswork {

bool NonWorkerAgentTaskData::IsEligible() const {
  // A null entry counts as not producing and closes the route.
  for (const IAgentWorkSite* b : _preRequistuildings)
    if (!b || !b->IsInProduction()) return false;
  return true;
}

int32_t AgentSpawnData::ConcurrentAgentCount(int productionBuildingCount) const {
  if (_concurrentAgentCount.empty()) return 0;
  if (productionBuildingCount < 0) productionBuildingCount = 0;
  const size_t i = static_cast<size_t>(productionBuildingCount);
  // With {2, 4, 6}, 1 building gives 4 and 9 give 6.
  return i < _concurrentAgentCount.size() ? _concurrentAgentCount[i] : _concurrentAgentCount.back();
}

}  // namespace presswork
