#pragma once
// The world buttons of a finished building: the population claim, shown once on completion,
// and the income claim of an earning building, with its filling ring and its pulse.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/app/input/IClickable.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace presswork {

class CurrencySystem;
class LivingTownBuilding;
class LivingTownEarningBuilding;

class LivingTownPopulationClaimButton : public engine::Component, public IClickable {
 public:
  LivingTownPopulationClaimButton() = default;
  LivingTownPopulationClaimButton(LivingTownBuilding* building, engine::Text* text);

  // "CLAIM\n" + population + the population icon.
  void Show(int32_t population);
  void Hide();
  // Adds the population, puts the building into production, tells the tutorial.
  void Click() override;

  void SetBuilding(LivingTownBuilding* building);
  engine::Text* Label() const { return _text; }

 private:
  engine::Ref<LivingTownBuilding> _livingTownBuilding;  // authored
  engine::Text* _text = nullptr;                        // authored
};

class LivingTownEarningsClaimButton : public engine::Component, public IClickable {
 public:
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseDuration = 1.0f;

  struct Links {
    LivingTownEarningBuilding* earningBuilding = nullptr;
    engine::Text* accumulatedEarningText = nullptr;
    engine::Image* accumulatedImage = nullptr;  // the ring, filled with the share of the minute
    engine::Image* bgImage = nullptr;
    engine::SceneObject* background = nullptr;
  };

  LivingTownEarningsClaimButton() = default;
  explicit LivingTownEarningsClaimButton(const Links& links);

  // "CLAIM\n" + the abbreviated amount + the active currency's icon; the ring at fraction.
  void Show(float amount, float fraction);
  void Hide();
  // Collects the income, then tells the tutorial.
  void Click() override;

  // The icon tag of a production currency ("<sprite=1>" for Money); empty for the others.
  static std::string CurrencyIconTag(CurrencyType type);

  void SetBuilding(LivingTownEarningBuilding* building);
  engine::Text* AccumulatedEarningText() const { return _accumulatedEarningText; }
  engine::Image* AccumulatedImage() const { return _accumulatedImage; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  CurrencySystem* Currencies();
  void StopPulse();

  engine::Ref<LivingTownEarningBuilding> _livingTownEarningBuilding;  // authored
  engine::Text* _accumulatedEarningText = nullptr;                    // authored
  engine::Image* _accumulatedImage = nullptr;                         // authored
  engine::Image* _bgImage = nullptr;                                  // authored
  engine::SceneObject* _background = nullptr;                         // authored
  engine::Ref<CurrencySystem> _currencySystem;
};

}  // namespace presswork
