/*
 * Turns one snapshot from ReportWarehouse into keys of the caller's JSON object, or leaves that
 * object as it was when no warehouse is present.
 */
#include "src/automation/WarehouseState.h"

#include <nlohmann/json.hpp>

#include "src/warehouse/WarehouseReport.h"

namespace presswork::automation {

void AddWarehouseState(nlohmann::json& meta) {
  const WarehouseReport report = ReportWarehouse();
  if (!report.present) return;
  meta["warehouse"] = report.state;
  meta["stack"] = report.stack;
  meta["band"] = report.band;
  // Made an array up front: a default json value would be written as null, not [], when there are
  // no workers.
  nlohmann::json workers = nlohmann::json::array();
  for (const WarehouseWorkerReport& w : report.workers) workers.push_back({{"state", w.state}, {"carried", w.carried}});
  meta["workers"] = std::move(workers);
  nlohmann::json sites = nlohmann::json::array();
  for (const WarehouseConstructionReport& c : report.constructions)
    sites.push_back({{"id", c.id}, {"state", c.state}, {"delivered", c.delivered}, {"needed", c.needed}});
  meta["constructions"] = std::move(sites);
}

}  // namespace presswork::automation
