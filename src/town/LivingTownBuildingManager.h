#pragma once
// The town's buildings together: hands each its manager, reveals the buildings whose
// prerequisites have been started, re-enters every stored state when it is enabled, and ticks
// running timers and accumulating incomes once a second.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace presswork {

class LivingTownBuilding;
struct LivingTownBuildingStateChangedEvent;

class LivingTownBuildingManager : public engine::Component {
 public:
  // After the buildings and their buttons, so they are awake when their states are re-entered.
  static constexpr int kExecutionPriority = 10;

  LivingTownBuildingManager() = default;
  explicit LivingTownBuildingManager(std::vector<LivingTownBuilding*> buildings);

  const std::vector<engine::Ref<LivingTownBuilding>>& Buildings() const { return _buildings; }
  // The building with this id, or none.
  LivingTownBuilding* Find(const std::string& constructionId) const;

  // Reveals every Locked building whose prerequisites allow it.
  void RevealCheck();
  // A currency turn: every building back to the start.
  void ZeroProgress();

  void AddUnderConstruction(LivingTownBuilding* building);
  void RemoveUnderConstruction(LivingTownBuilding* building);
  void AddEarning(LivingTownBuilding* building);
  void RemoveEarning(LivingTownBuilding* building);
  void AddInProduction(LivingTownBuilding* building);
  bool IsUnderConstructionListed(const LivingTownBuilding* building) const;
  bool IsEarningListed(const LivingTownBuilding* building) const;
  // Buildings in Production (the town's traffic grows with it).
  int InProductionCount() const { return static_cast<int>(_inProductionStateBuildings.size()); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnStateChanged(LivingTownBuildingStateChangedEvent& e);
  static void AddOnce(std::vector<engine::Ref<LivingTownBuilding>>& list, LivingTownBuilding* b);
  static void Remove(std::vector<engine::Ref<LivingTownBuilding>>& list, const LivingTownBuilding* b);
  static bool Contains(const std::vector<engine::Ref<LivingTownBuilding>>& list, const LivingTownBuilding* b);

  std::vector<engine::Ref<LivingTownBuilding>> _buildings;  // authored
  std::vector<engine::Ref<LivingTownBuilding>> _underCOnstructionBuildings;
  std::vector<engine::Ref<LivingTownBuilding>> _earningBuildings;
  std::vector<engine::Ref<LivingTownBuilding>> _inProductionStateBuildings;
  // Ticking walks a copy: a tick may take a building off its list.
  std::vector<engine::Ref<LivingTownBuilding>> tickScratch_;
  float _tickTime = 0;
};

}  // namespace presswork
