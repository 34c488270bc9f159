#pragma once
// The heads-up parts of the currency display, built by code onto the gameplay window: one
// panel per wallet currency and the per-second income line. Objects carry clear names
// ("MoneyPanel/Amount", "CurrencyPerSecondText") for automation and tests.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace presswork {

class CurrencyPerSecondPanel;

// Hands its text and badge to the floor's per-second estimate, which lives with the factory
// and may be loaded after the heads-up display; it looks for it each frame until found.
class CurrencyPerSecondView : public engine::Component {
 public:
  CurrencyPerSecondView(engine::Text* text, engine::SceneObject* multiplierImage)
      : text_(text), multiplierImage_(multiplierImage) {}
  CurrencyPerSecondPanel* Panel() const { return panel_.Get(); }
  void OnEnable() override { Bind(); }
  void Update() override {
    if (!panel_) Bind();
  }

 private:
  void Bind();
  engine::Ref<engine::Text> text_;
  engine::Ref<engine::SceneObject> multiplierImage_;
  engine::Ref<CurrencyPerSecondPanel> panel_;
};

// The object name of a currency's panel: "MoneyPanel", "SkipTicketPanel".
std::string CurrencyPanelName(int32_t currencyType);

// A "CurrencyPanels" row along the top of the window: the active production currency's panel
// (Money, Crypto, ThirdCurrency and FourthCurrency share one place), Gold, Trophy, Population,
// SkipTicket and Diamond. Each has an "Icon" image (the flight target) and an "Amount" text.
void AddCurrencyPanels(engine::SceneObject& hud);

// "CurrencyPerSecondPanel" under the panels: the rate text "CurrencyPerSecondText" and the
// offer badge "MultiplierImage" (hidden until an offer runs).
void AddCurrencyPerSecondLine(engine::SceneObject& hud);

// "LevelLabel", a place over the safe area for the level's label at its top, above the
// panels: the label goes at anchor (0.5, 1), about 60 high, 50 down.
engine::SceneObject& AddLevelLabelPlace(engine::SceneObject& hud);

// Both of the above.
void AddCurrencyDisplay(engine::SceneObject& hud);

}  // namespace presswork
