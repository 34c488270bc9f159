#pragma once
// A pallet at the end of a lane: sheets that fall off the band are stacked on it in columns of
// `rowCount`, each popping in from nothing; a full pallet makes its manager start the next one.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "src/production/sheets/InGamePoolController.h"

namespace engine {
class Transform;
}

namespace presswork {

class PalettesManager;
class PrintableCurrency;

class Palette : public engine::Component {
 public:
  Palette() = default;
  explicit Palette(engine::Transform* moneyParent) : moneyParent(moneyParent) { printableCurrencies.reserve(32); }

  // Stores the stack layout and clears the pallet.
  void SetSettings(float stackWidth, float stackHeight, int32_t rowCount);
  void ClearCurrencies();
  void AddToStack(PrintableCurrency* printableCurrency);
  void SetManager(PalettesManager* manager) { palettesManager = manager; }

  const std::vector<PrintableCurrency*>& Sheets() const { return printableCurrencies; }
  int32_t ScaleUpCount() const { return scaleUpCount; }
  int32_t RowCount() const { return rowCount; }

  // Pool notices: the pop-in routine runs while the pallet is out of its pool.
  void OnSpawn();
  void OnDespawn() { ClearCurrencies(); }

 private:
  engine::Routine PopIn();

  engine::Transform* moneyParent = nullptr;
  float stackWidth = 0.9f;
  float stackHeight = 0.035f;
  int32_t rowCount = 22;
  std::vector<PrintableCurrency*> printableCurrencies;
  int32_t scaleUpCount = 0;
  PalettesManager* palettesManager = nullptr;
};

class PalettePoolController final : public BaseInGamePoolController<Palette, PalettePoolController> {
 public:
  using BaseInGamePoolController::BaseInGamePoolController;
  Palette* SpawnPalette(engine::Vector3 position, engine::Quaternion rotation) { return Spawn(position, rotation); }
};

}  // namespace presswork
