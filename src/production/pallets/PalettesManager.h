#pragma once
// The pallets at the end of one lane. Sheets that fall off the band go onto the current pallet;
// a full pallet starts a new one at the front and pushes the older ones back, and the oldest
// goes back to its pool once more than `maxPaletteCount` stand.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace presswork {

class Palette;
class PalettePoolController;
class PrintableCurrency;

class PalettesManager : public engine::Component {
 public:
  PalettesManager() = default;
  explicit PalettesManager(engine::Transform* palettesParent) : palettesParent(palettesParent) {}

  void AddToPalette(PrintableCurrency* printableCurrency);
  void CreatePalette();
  void PaletteCompleteAction() { CreatePalette(); }
  void MoveAllPalettes();
  void ChangePaletteSizes(float width, float height, float thickness);

  Palette* CurrentPalette() const { return currentPalette; }
  const std::vector<Palette*>& Palettes() const { return _palettes; }
  float PaletteMoveDistance() const { return paletteMoveDistance; }
  int32_t RowCount() const { return rowCount; }
  float StackWidth() const { return stackWidth; }
  float StackHeight() const { return stackHeight; }
  int32_t MaxPaletteCount() const { return maxPaletteCount; }

  void Start() override;

 private:
  PalettePoolController* Pool();

  PalettePoolController* _palettePoolController = nullptr;
  engine::Transform* palettesParent = nullptr;
  std::vector<Palette*> _palettes;
  Palette* currentPalette = nullptr;
  float paletteMoveDistance = 2.1f;
  int32_t maxPaletteCount = 8;
  float stackWidth = 0.9f;
  float stackHeight = 0.035f;
  int32_t rowCount = 22;
};

}  // namespace presswork
