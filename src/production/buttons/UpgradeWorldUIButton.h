#pragma once
// The buy button that floats in the world beside what it buys: a world-space canvas with a
// background, the price and, optionally, the level to be bought. Its owner (an unlock or upgrade
// button) sets the price and the click action. While enabled the button follows the price
// currency's visible changes and swaps its background between the affordable and the
// unaffordable sprite. Taps reach it through the world input handler, which finds it by the
// collider on its object.
//
// The price currency is Gold, Population, or (any activable value) whichever currency is active;
// a button priced in the active currency moves its subscription along when the currency turns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "src/app/input/IClickable.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace presswork {

class CurrencyData;
class CurrencySystem;
struct TurnActiveCurrencyEvent;

class UpgradeWorldUIButton : public engine::Component, public IClickable {
 public:
  struct Links {
    engine::Text* priceText = nullptr;
    engine::Text* levelText = nullptr;  // optional
    engine::Image* image = nullptr;     // background
    engine::CanvasGroup* canvasGroup = nullptr;
  };
  // The authored part.
  struct Settings {
    // Gold, Population, or any activable value for the active currency.
    CurrencyType currencyType = CurrencyType::Money;
    std::string priceTextFormat = "${0}";
    std::string activeSprite;    // background while affordable
    std::string deactiveSprite;  // background while not
    bool unchangableColor = false;
    // Shape of the click pulse over its 0.2 s (0 the base scale, 1 the full multiplier); null
  // takes PulseCurve().
    std::shared_ptr<const engine::AnimationCurve> scaleEase;
  };

  static constexpr float kClickScaleMultiplier = 1.3f;
  static constexpr float kClickDuration = 0.2f;

  // The price formats. Money keeps the stored format.
  static constexpr std::string_view kGoldFormat = "<sprite name=\"Gold\">{0}";
  static constexpr std::string_view kCryptoFormat = "<sprite name=\"Bitcoin\">{0}";
  static constexpr std::string_view kThirdCurrencyFormat = "<sprite name=\"Caesar\">{0}";
  static constexpr std::string_view kFourthCurrencyFormat = "<sprite name=\"Ticket\">{0}";
  static constexpr std::string_view kPopulationFormat = "<sprite name=\"Population\">{0}";

  UpgradeWorldUIButton() = default;
  UpgradeWorldUIButton(const Links& links, Settings settings);

  // Set by the owning unlock or upgrade button.
  std::function<void()> clickAction;

  // Shows the abbreviated price in the format of the price currency and the level as a plain
  // integer, then whether the price currency's balance covers the price.
  void SetPriceText(float price, int32_t level);
  void SetBuyable(bool isBuyable);
  // The click action, then the pulse.
  void Click() override;
  void ClickAnimation();
  void Show();
  void Hide();

  float Price() const { return price; }
  int32_t Level() const { return level; }
  bool IsBuyable() const { return isBuyable_; }
  const std::string& PriceTextFormat() const { return priceTextFormat; }
  CurrencyType PriceCurrencyType() const { return currencyType; }
  // The scale the button was created with, which every pulse starts from.
  engine::Vector3 BaseScale() const { return baseScale; }
  engine::Text* PriceText() const { return priceText; }
  engine::Text* LevelText() const { return levelText; }
  engine::Image* Background() const { return image; }
  engine::CanvasGroup* GetCanvasGroup() const { return canvasGroup; }
  // The wallet entry the price is read from now (null without a wallet).
  CurrencyData* PriceCurrency();

  // Out to the full multiplier halfway and back, so the button comes to rest where it started.
  static std::shared_ptr<const engine::AnimationCurve> PulseCurve();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RefreshBuyable();
  void TakeBaseScale();
  void Subscribe(CurrencyData* currency);
  void Unsubscribe();
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  CurrencySystem* Currencies();

  engine::Text* priceText = nullptr;
  engine::Text* levelText = nullptr;
  float price = 0;
  int32_t level = 0;
  engine::Image* image = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  bool unchangableColor = false;
  std::string activeSprite;
  std::string deactiveSprite;
  CurrencyType currencyType = CurrencyType::Money;
  std::string priceTextFormat = "${0}";
  engine::Vector3 baseScale = engine::Vector3::One();
  std::shared_ptr<const engine::AnimationCurve> scaleEase;

  bool isBuyable_ = false;
  bool baseScaleTaken_ = false;
  engine::Ref<CurrencySystem> _currencySystem;
  // The currency listened to while enabled; it belongs to the wallet, so it is only touched
  // while the wallet lives.
  CurrencyData* subscribed_ = nullptr;
  engine::Signal<double, bool>::Token token_ = 0;
};

}  // namespace presswork
