#pragma once
// The warehouse's sites: it hands each its data and id ("0", "1", ... in list order; the
// warehouse building is "warehouse"), reveals them as the factory grows, and re-enters every
// site in its saved state at start. The warehouse building is offered once the first gold print
// machine is open; once it produces, each press machine at work reveals the next block of sites.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "src/meta/IWarehouseConstructions.h"

namespace presswork {

class Construction;
struct ConstructionStateChangedEvent;
struct ConstructionUnlockEvent;
struct UnlockMachineEvent;

class ConstructionsManager : public engine::Component, public IWarehouseConstructions {
 public:
  ConstructionsManager() = default;
  ConstructionsManager(Construction* wareHouseConstruction, std::vector<Construction*> constructions)
      : wareHouseConstruction_(wareHouseConstruction), constructions_(std::move(constructions)) {}

  // The ordinary sites (not the warehouse building) in that state, in list order, into out.
  void GetConstructionsByState(ConstructionState state, std::vector<Construction*>& out) const;
  void CheckRevealBlocks();

  Construction* WareHouseConstruction() const { return wareHouseConstruction_; }
  const std::vector<Construction*>& Constructions() const { return constructions_; }

  size_t ConstructionCount() const override { return constructions_.size(); }
  ConstructionState ConstructionStateAt(size_t index) const override;
  float ConstructionIncomeAt(size_t index) const override;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnConstructionUnlock(ConstructionUnlockEvent& e);
  void OnConstructionStateChanged(ConstructionStateChangedEvent& e);

  Construction* wareHouseConstruction_ = nullptr;  // authored
  std::vector<Construction*> constructions_;       // authored
};

}  // namespace presswork
