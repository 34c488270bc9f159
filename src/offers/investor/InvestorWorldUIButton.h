#pragma once
// The button that floats over the investor: what it offers in the active currency and in gold,
// and countdown fills that empty over the investor's time. A tap calls the controller's action
// and gives the button a small pop. Taps reach it through the world input handler, by the
// collider on its object.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenId.h"
#include "src/app/input/IClickable.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace presswork {

class InvestorWorldUIButton : public engine::Component, public IClickable {
 public:
  static constexpr float kTapScale = 1.15f;
  static constexpr float kTapSeconds = 0.2f;

  // baseScale: the object's own scale (a world canvas scaled into the world); the pop is relative
  // to it.
  InvestorWorldUIButton(engine::Text* activeCurrencyText, engine::Text* goldText,
                        std::vector<engine::Image*> fillImages, float baseScale);

  void SetClickAction(std::function<void()> action) { clickAction = std::move(action); }
  void SetText(double activeCurrencyValue, double goldValue, CurrencyType activeCurrency);

  void Click() override;
  // Fills full, emptying together over the investor's time.
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::function<void()> clickAction;
  engine::Ref<engine::Text> _activeCurrencyText;
  engine::Ref<engine::Text> goldText;
  std::vector<engine::Ref<engine::Image>> _fillImages;
  float baseScale_ = 1;
};

// The investor's active time from the remote settings (60 s by default).
float InvestorActiveSeconds();

// The pop of a tapped investor button or pointer: from its base scale up by kTapScale and back.
void PlayInvestorTapPop(engine::Transform& transform, float baseScale, engine::TweenId id);

}  // namespace presswork
