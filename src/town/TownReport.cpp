/*
 * Reads the live scene into a TownReport in one pass and keeps nothing between calls. The meta
 * index is taken before the town is looked up, so a scene without a town still reports it, while
 * present stays false and the rest keeps its defaults. Buildings, worker area and worker counts
 * come from the town root's parts; agents come from a search of the whole scene.
 */
#include "src/town/TownReport.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "src/economy/CurrencyType.h"
#include "src/framework/systems/Vantor.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/LivingTownEarningBuilding.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/town/TownTemplate.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/LivingTownWorkerManager.h"

namespace presswork {

TownReport ReportTown() {
  TownReport report;
  if (SingletonComponent<Vantor>::HasInstance()) report.metaIndex = Vantor::Instance()->MetaIndex();
  TownRoot* town = engine::FindObjectOfType<TownRoot>();
  if (!town) return report;
  report.present = true;
  const TownRoot::Parts& parts = town->GetParts();
  report.look = std::string(CurrencyTypeName(parts.look));
  if (parts.workerArea) report.workerArea = ConstructionStateName(parts.workerArea->State());
  const double now = engine::Engine::Get().GetPlatform().UtcNow();
  for (LivingTownBuilding* b : parts.buildings) {
    if (!b) continue;
    TownBuildingReport r;
    r.id = b->ConstructionId();
    const ConstructionState state = b->State();
    r.state = ConstructionStateName(state);
    if (state == ConstructionState::UnderConstruction && b->HasWorker()) {
      // Rounds up so that a fraction of a second still shows as 1: started at 1000 with 30 seconds
      // to build, at 1012.4 there are 17.6 left, reported as 18. Once the time is over it stays at
      // 0 until the state changes.
      const double left = static_cast<double>(b->ConstructionStartedTime()) + b->ConstructionTimeSecond() - now;
      r.secondsLeft = left > 0 ? static_cast<int64_t>(std::ceil(left)) : 0;
    }
    if (auto* earning = dynamic_cast<LivingTownEarningBuilding*>(b)) {
      r.earning = true;
      r.income = earning->IncomeAmount();
    }
    report.buildings.push_back(std::move(r));
  }
  if (LivingTownWorkerManager* workers = parts.workerManager) {
    report.workersAvailable = workers->AvailableAgentCount();
    report.workersBusy = workers->BusyAgentCount();
  }
  std::vector<AgentController*> agents;
  engine::FindObjectsOfType(agents);
  report.agentsActive = static_cast<int32_t>(agents.size());
  for (const AgentController* agent : agents) {
    const std::string name = agent->CurrentCommandName();
    // A linear search keeps the commands in the order first met: GoPath, Work, GoPath gives GoPath
    // 2, Work 1.
    auto it = report.commands.begin();
    while (it != report.commands.end() && it->first != name) ++it;
    if (it == report.commands.end()) report.commands.emplace_back(name, 1);
    else ++it->second;
  }
  return report;
}

}  // namespace presswork
