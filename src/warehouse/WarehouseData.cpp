#include "src/warehouse/WarehouseData.h"

namespace presswork {
namespace {

// Each block of two sites opens with one more press machine. Prices and units grow about
// twice as fast as the income, so each site pays for the next in a few minutes of payouts.
constexpr ConstructionSiteRecord kSites[] = {
    {{10, 1, 10, 1}, 0, {0, 0, 24}, "Warehouse_House"},
    {{25, 2, 20, 2}, 0, {-9, 0, 24}, "Warehouse_Shop"},
    {{60, 4, 30, 3}, 1, {0, 0, 34}, "Warehouse_Office"},
    {{120, 6, 40, 4}, 1, {-9, 0, 34}, "Warehouse_House"},
    {{250, 10, 60, 5}, 2, {0, 0, 44}, "Warehouse_Tower"},
    {{500, 15, 80, 6}, 2, {-9, 0, 44}, "Warehouse_Shop"},
    {{1000, 25, 100, 8}, 3, {0, 0, 54}, "Warehouse_Office"},
    {{2000, 40, 150, 10}, 3, {-9, 0, 54}, "Warehouse_Tower"},
};

// The tutorial credits 20 gold as the warehouse building is offered; it costs 10 of them.
constexpr ConstructionData kWareHouse{10, 0, 0, 0};
constexpr WorkerDataAsset kWorkerData{};

}  // namespace

const ConstructionData& WareHouseConstructionData() { return kWareHouse; }
std::span<const ConstructionSiteRecord> ConstructionSiteRecords() { return kSites; }
const WorkerDataAsset& DefaultWorkerData() { return kWorkerData; }

}  // namespace presswork
