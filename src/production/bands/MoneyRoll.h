#pragma once
// The roll of money that spins at the start of a band. A currency band's roll looks like the
// value of the sheets it spawns; the gold band's roll keeps its empty-bar look.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/render/MeshRenderer.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

class Band;
class BandSystem;
struct CurrenyUpgradeData;
struct CurrenyUpgradeDatas;
struct TurnActiveCurrencyEvent;

class MoneyRoll : public engine::Component {
 public:
  struct Links {
    std::map<CurrencyType, const CurrenyUpgradeDatas*> tiers;  // per currency the roll can show
    engine::MeshRenderer* meshRenderer = nullptr;
    Band* band = nullptr;
    engine::MeshRenderer* bitCoinAdditionalMeshRenderer = nullptr;
    engine::MeshRenderer* thirdAdditionalMeshRenderer = nullptr;
    engine::MeshRenderer* fourthAdditionalMeshRenderer = nullptr;
  };

  MoneyRoll() = default;
  explicit MoneyRoll(Links links) : links_(std::move(links)) {}

  void SetMoneySpawnValue();
  void ForceSetMoneySpawnValue(float moneyValue);
  void SetData(const CurrenyUpgradeData& data);
  void SetCurrencySize(float cryptoBandWidth, CurrencyType currencyType);
  void ChangeActiveCurrency(const TurnActiveCurrencyEvent& e);
  float Speed() const { return speed; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool IsGoldRoll() const;
  BandSystem* Bands();

  Links links_;
  float speed = 0;  // degrees per second
  engine::Ref<BandSystem> _bandSystem;
  engine::Signal<>::Token spawnValueToken_ = 0;
};

}  // namespace presswork
