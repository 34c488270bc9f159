#include "src/display/HudPanels.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/display/CurrencyPanelHandler.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

namespace {

using engine::SceneObject;
using engine::Vector2;

SceneObject& Child(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, Vector2 position = {0, 0}) {
  SceneObject& o = SceneObject::Create(std::move(name), &parent.GetTransform());
  auto& rt = engine::RectTransform::Ensure(o);
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return o;
}

engine::Text& Label(SceneObject& parent, std::string name, Vector2 anchor, Vector2 size, float fontSize,
                    engine::TextAlignment alignment) {
  SceneObject& o = Child(parent, std::move(name), anchor, size);
  auto& text = o.AddComponent<engine::Text>("0");
  text.SetFontSize(fontSize);
  text.SetAlignment(alignment);
  text.SetRaycastTarget(false);
  return text;
}

void Panel(SceneObject& row, CurrencyType type, Vector2 position) {
  SceneObject& panel = Child(row, CurrencyPanelName(static_cast<int32_t>(type)), {0, 0.5f}, {300, 110}, position);
  auto& group = panel.AddComponent<engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  panel.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.35f});
  SceneObject& icon = Child(panel, "Icon", {0, 0.5f}, {90, 90}, {55, 0});
  icon.AddComponent<engine::Image>().SetRaycastTarget(false);
  engine::Text& amount = Label(panel, "Amount", {0.62f, 0.5f}, {200, 100}, 56, engine::TextAlignment::Left);
  panel.AddComponent<CurrencyPanelHandler>(type, &amount, icon.GetComponent<engine::Image>(), &group);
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
  SceneObject& row = Child(hud, "CurrencyPanels", {0.5f, 1}, {1040, 120}, {0, -140});
  // The production currencies take turns in the first place.
  for (CurrencyType type : {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                            CurrencyType::FourthCurrency})
    Panel(row, type, {160, 0});
  Panel(row, CurrencyType::Gold, {480, 0});
  Panel(row, CurrencyType::Trophy, {800, 0});
  Panel(row, CurrencyType::Population, {800, -120});
  Panel(row, CurrencyType::Diamond, {160, -120});
  Panel(row, CurrencyType::SkipTicket, {480, -120});
}

void AddCurrencyPerSecondLine(SceneObject& hud) {
  SceneObject& line = Child(hud, "CurrencyPerSecondPanel", {0.5f, 1}, {600, 90}, {0, -380});
  engine::Text& text = Label(line, "CurrencyPerSecondText", {0.5f, 0.5f}, {500, 90}, 52, engine::TextAlignment::Center);
  text.SetText("");
  SceneObject& badge = Child(line, "MultiplierImage", {1, 0.5f}, {80, 80}, {20, 0});
  badge.AddComponent<engine::Image>("OfferMultiplier").SetRaycastTarget(false);
  badge.SetActive(false);
  line.AddComponent<CurrencyPerSecondView>(&text, &badge);
}

void AddCurrencyDisplay(SceneObject& hud) {
  AddCurrencyPanels(hud);
  AddCurrencyPerSecondLine(hud);
}

}  // namespace presswork
