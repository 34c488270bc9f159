#pragma once
// The meta layer beside the factory. When the system starts it chooses the layer from the save
// (the warehouse for a player whose warehouse building ever left Locked, the living town for
// everyone else), stores the choice as the registry's meta index and creates the layer in the
// active currency's look. On a currency turn it resets the layer's progress and, for a layer
// with a look per currency (the town), releases it and creates it again in the new look.
//
// Readers reach it with Vantor::FindSystem<MetaSystem>() (GetSystem would create an empty one
// without creators) and check CurrentMeta(), which is null until the first creation completes.

#include <cstdint>
#include <memory>
#include <vector>

#include "src/display/MetaIncome.h"
#include "src/economy/CurrencyType.h"
#include "src/framework/systems/BaseSystem.h"
#include "src/meta/IMeta.h"
#include "src/progression/MetaEvents.h"

namespace presswork {

class MetaCreator;
class SaveSystem;
struct TurnActiveCurrencyEvent;

class MetaSystem : public BaseSystem<MetaSystem>, public IMetaIncome {
 public:
  static constexpr int32_t kWarehouseMetaIndex = 0;
  static constexpr int32_t kLivingTownMetaIndex = 1;
  // The saved construction state of the warehouse building itself.
  static constexpr const char* kWarehouseConstructionStateKey = "Construction_WareHouse_ConstructionState";

  MetaSystem() = default;
  // creators[i] creates the layer of meta index i (components the caller owns, usually children).
  explicit MetaSystem(std::vector<MetaCreator*> metaCreators);

  // 1 (living town) when the warehouse building's saved state is 0 or absent, otherwise 0.
  static int32_t ChooseMetaIndex(const SaveSystem& save);

  // The layer created last; null until the first creation completes. After a release it keeps
  // pointing at the released layer (whose objects are gone) until the new one completes.
  IMeta* CurrentMeta() const { return _currentMeta.get(); }
  // Sends MetaReleasedEvent, then releases the current layer's objects.
  void ReleaseCurrentMeta();
  // The current layer's gold per second, 0 without one.
  float GetGoldPerSecondIncrease() const override {
    return _currentMeta ? _currentMeta->GetGoldPerSecondIncrease() : 0;
  }
  bool HasCurrentMeta() const override { return CurrentMeta() != nullptr; }

  MetaCreator* Creator(int32_t metaIndex) const;

  void Initialize() override;
  void OnDestroy() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreateMeta(CurrencyType currency);
  void OnMetaCreationComplete(std::unique_ptr<IMeta> meta);
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);

  std::vector<engine::Ref<MetaCreator>> _metaCreators;  // authored
  std::unique_ptr<IMeta> _currentMeta;
};

}  // namespace presswork
