/*
 * Lays sheets out by index on a pallet and pops them in one at a time. AddToStack places each
 * sheet at zero scale, and the PopIn routine started by OnSpawn grows them in list order, with
 * scaleUpCount marking the next one. Reaching rowCount on the manager's current pallet calls back
 * into the manager, which makes another pallet current.
 */
#include "src/production/pallets/Palette.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/tween/TweenManager.h"
#include "src/production/pallets/PalettesManager.h"
#include "src/production/sheets/PrintableCurrency.h"

namespace presswork {

namespace {
constexpr float kPopInStep = 0.01f;
}

void Palette::SetSettings(float width, float height, int32_t rows) {
  stackWidth = width;
  stackHeight = height;
  rowCount = rows;
  ClearCurrencies();
}

void Palette::ClearCurrencies() {
  // Despawning re-parents the sheet back under its pool; the list is taken first.
  for (PrintableCurrency* sheet : printableCurrencies) sheet->Despawn();
  printableCurrencies.clear();
  scaleUpCount = 0;
}

void Palette::AddToStack(PrintableCurrency* sheet) {
  // A sheet already on this pallet is ignored, so it holds one slot and counts once towards
  // rowCount.
  if (std::find(printableCurrencies.begin(), printableCurrencies.end(), sheet) != printableCurrencies.end()) return;
  engine::Engine::Get().Tweens().KillByTarget(sheet->GetTransform());
  engine::Transform& t = sheet->GetTransform();
  t.SetParent(moneyParent, false);
  const int32_t i = static_cast<int32_t>(printableCurrencies.size());
  // At least 1, because rows divides the index below.
  const int32_t rows = std::max<int32_t>(1, rowCount);
  // With 22 rows of 0.035 and a width of 0.9, index 23 lands at y 0.035 and z 0.9, the second
  // sheet of the second column.
  t.SetLocalPosition({0, stackHeight * static_cast<float>(i % rows), stackWidth * static_cast<float>(i / rows)});
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3::Zero());
  printableCurrencies.push_back(sheet);
  if (static_cast<int32_t>(printableCurrencies.size()) >= rowCount && palettesManager &&
      palettesManager->CurrentPalette() == this)
    palettesManager->PaletteCompleteAction();
}

void Palette::OnSpawn() {
  scaleUpCount = 0;
  StartRoutine(PopIn());
}

engine::Routine Palette::PopIn() {
  for (;;) {
    if (scaleUpCount < static_cast<int32_t>(printableCurrencies.size())) {
      const int32_t index = scaleUpCount;
      printableCurrencies[index]->GetTransform().SetLocalScale(engine::Vector3::One() * 0.5f);
      co_await engine::WaitForSeconds(kPopInStep);
      // The list may have been cleared during the wait, so the index is checked again before each
      // use.
      if (index < static_cast<int32_t>(printableCurrencies.size()))
        printableCurrencies[index]->GetTransform().SetLocalScale(engine::Vector3::One() * 0.75f);
      co_await engine::WaitForSeconds(kPopInStep);
      if (index < static_cast<int32_t>(printableCurrencies.size()))
        printableCurrencies[index]->GetTransform().SetLocalScale(engine::Vector3::One());
      ++scaleUpCount;
    } else {
      co_await engine::WaitForSeconds(kPopInStep);
    }
  }
}

}  // namespace presswork
