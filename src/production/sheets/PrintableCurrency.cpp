/*
 * Keeps a sheet's amount, text and materials in step: amount changes go through SetData when tiers
 * exist, and straight to SetText when they do not.
 */
#include "src/production/sheets/PrintableCurrency.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/framework/NumberFormatting.h"
#include "src/production/CurrenyUpgradeDatas.h"

namespace presswork {

void PrintableCurrency::SetAmount(float value) {
  // Stored first, because SetText, reached through either branch, reads it.
  amount = value;
  if (links_.tiers && !links_.tiers->upgradeDatas.empty()) SetData(links_.tiers->GetDataByAmount(value));
  else SetText();
}

void PrintableCurrency::Reset() {
  amount = 0;
  if (links_.tiers && !links_.tiers->upgradeDatas.empty()) SetData(links_.tiers->upgradeDatas.front());
  else SetText();
}

void PrintableCurrency::SetText() {
  if (!links_.text) return;
  // An empty sheet shows no text rather than a zero.
  if (amount == 0) links_.text->text.clear();
  else links_.text->text = FloatExtentions::AbbrivateNum(amount);
}

void PrintableCurrency::SetData(const CurrenyUpgradeData& data) {
  // Each renderer is optional; the text plate's material changes only for the upgraded looks.
  if (UsesUpgradedLook()) {
    if (links_.meshRenderer) links_.meshRenderer->material = data._additionalMeshMaterial;
    if (links_.textMeshRenderer) links_.textMeshRenderer->material = data._textMaterial;
  } else if (links_.meshRenderer) {
    links_.meshRenderer->material = data._material;
  }
  SetText();
}

void PrintableCurrency::StopTweens() { engine::Engine::Get().Tweens().KillByTarget(GetTransform()); }

}  // namespace presswork
