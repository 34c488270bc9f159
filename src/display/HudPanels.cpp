#include "src/display/HudPanels.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/display/CurrencyPanelHandler.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

namespace {

using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

// The panels' places on the 1080 x 1920 reference, from the top of the safe area: three
// columns 320 apart that fit a phone's narrowest canvas (about 980 wide), two rows under the
// level label, the per-second line under them.
constexpr float kColumn = 320;
constexpr float kFirstRowY = -140, kSecondRowY = -250, kPerSecondY = -340;
constexpr Vector2 kPanelSize{300, 96};

void Panel(SceneObject& row, CurrencyType type, Vector2 position) {
  SceneObject& panel = Child(row, CurrencyPanelName(static_cast<int32_t>(type)), {0.5f, 1}, kPanelSize, position);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  // A rounded, half-clear plate: the floor stays visible behind the amounts.
  auto& plate = panel.AddComponent<engine::Image>("HudPanel");
  plate.SetColor({1, 1, 1, 0.8f});
  plate.SetRaycastTarget(false);
  SceneObject& icon = Child(panel, "Icon", {0, 0.5f}, {80, 80}, {50, 0});
  icon.AddComponent<engine::Image>().SetRaycastTarget(false);
  engine::Text& amount = Label(panel, "Amount", "0", {0, 0.5f}, {200, 90}, 52, engine::TextAlignment::Left);
  engine::RectTransform::Ensure(amount.GetSceneObject()).SetAnchoredPosition({196, 0});
  panel.AddComponent<CurrencyPanelHandler>(type, &amount, icon.GetComponent<engine::Image>(), &group);
}

// A child that covers the window's safe area, so nothing sits under a notch or a system bar.
SceneObject& SafeChild(SceneObject& hud, std::string name) {
  SceneObject& o = SceneObject::Create(std::move(name), &hud.GetTransform());
  engine::RectTransform::Ensure(o).Stretch();
  o.AddComponent<engine::SafeArea>();
  return o;
}

}  // namespace

void CurrencyPerSecondView::Bind() {
  CurrencyPerSecondPanel* panel = engine::FindObjectOfType<CurrencyPerSecondPanel>();
  if (!panel) return;
  panel_ = panel;
  panel->SetView(text_.Get(), multiplierImage_.Get());
}

std::string CurrencyPanelName(int32_t currencyType) {
  return std::string(CurrencyTypeName(static_cast<CurrencyType>(currencyType))) + "Panel";
}

void AddCurrencyPanels(SceneObject& hud) {
  SceneObject& row = SafeChild(hud, "CurrencyPanels");
  // The production currencies take turns in the first place.
  for (CurrencyType type : {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                            CurrencyType::FourthCurrency})
    Panel(row, type, {-kColumn, kFirstRowY});
  Panel(row, CurrencyType::Gold, {0, kFirstRowY});
  Panel(row, CurrencyType::Trophy, {kColumn, kFirstRowY});
  Panel(row, CurrencyType::Diamond, {-kColumn, kSecondRowY});
  Panel(row, CurrencyType::SkipTicket, {0, kSecondRowY});
  Panel(row, CurrencyType::Population, {kColumn, kSecondRowY});
}

void AddCurrencyPerSecondLine(SceneObject& hud) {
  SceneObject& line = SafeChild(hud, "CurrencyPerSecondPanel");
  engine::Text& text = Label(line, "CurrencyPerSecondText", "0", {0.5f, 1}, {560, 80}, 50, engine::TextAlignment::Center);
  engine::RectTransform::Ensure(text.GetSceneObject()).SetAnchoredPosition({0, kPerSecondY});
  text.SetText("");
  SceneObject& badge = Child(line, "MultiplierImage", {0.5f, 1}, {76, 76}, {330, kPerSecondY});
  badge.AddComponent<engine::Image>("OfferMultiplier").SetRaycastTarget(false);
  badge.SetActive(false);
  line.AddComponent<CurrencyPerSecondView>(&text, &badge);
}

SceneObject& AddLevelLabelPlace(SceneObject& hud) { return SafeChild(hud, "LevelLabel"); }

void AddCurrencyDisplay(SceneObject& hud) {
  AddCurrencyPanels(hud);
  AddCurrencyPerSecondLine(hud);
}

}  // namespace presswork
