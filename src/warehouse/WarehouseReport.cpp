/*
 * Gathers one by-value picture of the warehouse from the live scene: the warehouse manager is
 * looked up first and gates everything else, then the worker and construction managers each fill
 * their own list.
 */
#include "src/warehouse/WarehouseReport.h"

#include "engine/core/Find.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseManager.h"
#include "src/warehouse/Worker.h"
#include "src/warehouse/WorkerManager.h"

namespace presswork {

WarehouseReport ReportWarehouse() {
  WarehouseReport report;
  WarehouseManager* warehouse = engine::FindObjectOfType<WarehouseManager>();
  // Without a warehouse the report keeps its defaults: present false, zero counts and empty lists.
  if (!warehouse) return report;
  report.present = true;
  if (Construction* building = warehouse->WarehouseConstruction())
    report.state = ConstructionStateName(building->State());
  report.stack = warehouse->SpawnCount();
  report.band = warehouse->UnitsOnBand();
  if (const WorkerManager* workers = engine::FindObjectOfType<WorkerManager>())
    for (const Worker* w : workers->ActiveWorkers())
      report.workers.push_back({WorkerStateName(w->State()), static_cast<int32_t>(w->CarryingUnits().size())});
  // A missing manager leaves only its own list empty; the fields filled above still stand.
  if (const ConstructionsManager* sites = engine::FindObjectOfType<ConstructionsManager>())
    for (Construction* c : sites->Constructions())
      report.constructions.push_back(
          {c->ConstructionId(), ConstructionStateName(c->State()), c->Delivered(), c->BoxCost()});
  return report;
}

}  // namespace presswork
