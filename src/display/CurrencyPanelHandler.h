#pragma once
// The heads-up panel of one wallet currency. It shows the *visible* balance: a change made with
// a sender position first flies a burst of icons from there to this panel's icon, and only when
// they land is the change counted in (the wallet raises it for every panel of the currency).
//
// Visibility is the panel's canvas group alpha: Gold, Trophy and Population show once their
// balance is above 0; the premium currencies (skip tickets, diamonds) once the marketplace has
// revealed them (a stored preference, so it holds across launches); the production currencies
// only while they are the active one: a currency turn switches the old one's panel off and shows
// the new one's.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace presswork {

class CurrencyData;
class CurrencySystem;
struct CurrencyAsset;
struct ShowPremiumCurrencyEvent;
struct TurnActiveCurrencyEvent;

class CurrencyPanelHandler : public engine::Component {
 public:
  // The flight every gain with a sender position makes.
  static constexpr float kFlightSeconds = 0.7f;
  static constexpr float kFlightStartScale = 1.2f;
  static constexpr float kFlightSpread = 125;
  static constexpr int kFlightIconCount = 10;

  CurrencyPanelHandler(CurrencyType currency, engine::Text* currencyText, engine::Image* currencyImage,
                       engine::CanvasGroup* canvasGroup);

  // The number as the currency's asset formats it: abbreviated, grouped ("N0") or plain ("#"),
  // "0" for an empty result, then put into the special format ("{0}") when there is one.
  static std::string FormatAmount(const CurrencyAsset& asset, double value);

  void OnVisibleCurrencyUpdate(double change, bool isInstant);
  void OnCurrencyUpdateFlow(double change, engine::Vector3 from, std::function<void()> onComplete);
  // The icons landed: the amount becomes a visible change of the currency.
  void OnReach(std::optional<double> amount);
  void OnCurrencyUpdate(double value);

  CurrencyType Currency() const { return currencyType_; }
  double ShownCurrency() const { return shownCurrency; }
  bool IsShown() const;
  const std::string& Sound() const { return sound; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void TurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void OnShowPremiumCurrencyEvent(ShowPremiumCurrencyEvent& e);
  void SetVisible(bool visible);
  CurrencySystem* System();

  CurrencyType currencyType_;                 // authored
  engine::Ref<engine::Text> currencyText;     // authored
  engine::Ref<engine::Image> currencyImage;   // authored; also the flight target
  engine::Ref<engine::CanvasGroup> canvasGroup;  // authored
  std::string sound;
  double shownCurrency = 0;
  bool isInitialized = false;
  bool installedFlow_ = false;
  engine::Signal<double, bool>::Token visibleToken_ = 0;
  engine::Ref<CurrencySystem> _currencySystem;
};

}  // namespace presswork
