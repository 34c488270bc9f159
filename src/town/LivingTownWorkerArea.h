#pragma once
// The town's worker area: offered once the factory reaches its milestone (five money rolls, or
// the fifth print machine of the first press machine), bought for 1 gold, after which the town
// gets its workers. It goes Locked -> ReadyForConstruction -> (bought) Production in one step.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "src/town/ConstructionState.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class CurrencyData;
class CurrencySystem;
class LivingTownWorkerArea;
class Saver;
class UpgradeWorldUIButton;
struct UnlockMachineEvent;

class WorkerAreaUnlockButton : public engine::Component {
 public:
  WorkerAreaUnlockButton() = default;
  WorkerAreaUnlockButton(engine::SceneObject* revealUI, UpgradeWorldUIButton* priceButton)
      : _revealUI(revealUI), _upgradeWorldUIButton(priceButton) {}
  ~WorkerAreaUnlockButton() override;

  void Initialize(LivingTownWorkerArea* area, float price);
  void SetState(int32_t state);
  void OnClick();
  void OnVisibleGoldChange();

  float UnlockAmount() const { return _unlockAmount; }
  bool IsUnlocked() const { return _unlocked; }
  engine::SceneObject* RevealUI() const { return _revealUI; }
  UpgradeWorldUIButton* PriceButton() const { return _upgradeWorldUIButton; }

  void OnDestroy() override;

 private:
  void Listen();
  void StopListening();
  CurrencyData* GoldRecord();

  engine::SceneObject* _revealUI = nullptr;               // authored
  UpgradeWorldUIButton* _upgradeWorldUIButton = nullptr;  // authored
  float _unlockAmount = 0;
  bool _unlocked = false;
  engine::Ref<LivingTownWorkerArea> _livingTownWorkerArea;
  engine::Ref<CurrencySystem> _currencySystem;
  CurrencyData* listened_ = nullptr;
  engine::Signal<double, bool>::Token token_ = 0;
};

class LivingTownWorkerArea : public engine::Component {
 public:
  static constexpr const char* CONSTRUCTION_STATE_SAVE_KEY = "ConstructionState";
  static constexpr float kUnlockGoldPrice = 1;
  static constexpr int32_t kMilestoneMoneyRollCount = 5;
  // The fifth print machine of the first press machine.
  static constexpr int32_t kMilestonePressIndex = 0;
  static constexpr int32_t kMilestoneArmIndex = 4;

  LivingTownWorkerArea() = default;
  LivingTownWorkerArea(WorkerAreaUnlockButton* unlockButton, Saver* saver, engine::SceneObject* constructionBuilding)
      : _workerAreaUnlockButton(unlockButton), _saver(saver), _constructionBuilding(constructionBuilding) {}

  ConstructionState State();
  void ChangeState(ConstructionState state);
  void SetState(ConstructionState state);
  // Offers the area (ReadyForConstruction) and tells the tutorial.
  void MakeAvailable();
  void ZeroProgress();

  WorkerAreaUnlockButton* UnlockButton() const { return _workerAreaUnlockButton; }
  engine::SceneObject* ConstructionBuilding() const { return _constructionBuilding; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnUnlockMachine(UnlockMachineEvent& e);

  WorkerAreaUnlockButton* _workerAreaUnlockButton = nullptr;  // authored
  Saver* _saver = nullptr;                                    // authored
  engine::SceneObject* _constructionBuilding = nullptr;       // authored
  int32_t _stateIndex = -1;
};

// A world text over the worker area that can be made to pulse (bound by the authored data).
class LivingTownWorkerAreaUnlockText : public engine::Component {
 public:
  void PlayHighlightAnimation();
  void OnDisable() override;
};

}  // namespace presswork
