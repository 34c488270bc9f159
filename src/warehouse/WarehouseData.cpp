#include "src/warehouse/WarehouseData.h"

namespace presswork {
namespace {

// Each block of two sites opens with one more press machine. Each site costs about four times
// the last, needs half as many units again and pays about twice as much: the gold lane and the
// sites before it pay for the next within minutes while the factory grows, and the last is
// bought about half an hour in.
constexpr ConstructionSiteRecord kSites[] = {
    {{10, 1, 10, 1}, 0, {0, 0, 24}, "Warehouse_House"},
    {{40, 3, 25, 2}, 0, {-9, 0, 24}, "Warehouse_Shop"},
    {{150, 8, 45, 3}, 1, {0, 0, 34}, "Warehouse_Office"},
    {{600, 20, 70, 4}, 1, {-9, 0, 34}, "Warehouse_House"},
    {{2500, 45, 100, 5}, 2, {0, 0, 44}, "Warehouse_Tower"},
    {{10000, 90, 140, 6}, 2, {-9, 0, 44}, "Warehouse_Shop"},
    {{40000, 180, 190, 8}, 3, {0, 0, 54}, "Warehouse_Office"},
    {{150000, 350, 250, 10}, 3, {-9, 0, 54}, "Warehouse_Tower"},
};

// The tutorial credits 20 gold as the warehouse building is offered; it costs 10 of them.
constexpr ConstructionData kWareHouse{10, 0, 0, 0};
constexpr WorkerDataAsset kWorkerData{};

}  // namespace

const ConstructionData& WareHouseConstructionData() { return kWareHouse; }
std::span<const ConstructionSiteRecord> ConstructionSiteRecords() { return kSites; }
const WorkerDataAsset& DefaultWorkerData() { return kWorkerData; }

}  // namespace presswork
