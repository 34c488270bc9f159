/*
 * Runs a lane's pallets as a queue, oldest first in _palettes and the filling one last. Start
 * creates the first pallet; after that a full pallet calls PaletteCompleteAction from its
 * AddToStack, and CreatePalette appends a new one, slides the row along and makes it current.
 */
#include "src/production/pallets/PalettesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/production/pallets/Palette.h"
#include "src/production/sheets/PrintableCurrency.h"

namespace presswork {

namespace {
constexpr float kPaletteMoveSeconds = 0.5f;
}

PalettePoolController* PalettesManager::Pool() {
  // Looked up on first use and asked for again while it is still null.
  if (!_palettePoolController)
    if (auto* pools = Vantor::GetSystem<GamePlayPoolSystem>())
      _palettePoolController = pools->GetPoolManager<PalettePoolController>();
  return _palettePoolController;
}

void PalettesManager::Start() {
  _palettes.reserve(static_cast<size_t>(maxPaletteCount) + 2);
  CreatePalette();
}

void PalettesManager::CreatePalette() {
  PalettePoolController* pool = Pool();
  if (!pool) return;
  engine::Transform& self = GetTransform();
  Palette* palette = pool->SpawnPalette(self.Position(), self.Rotation());
  // SetSettings also clears the pallet, so it starts empty with this lane's layout.
  palette->SetSettings(stackWidth, stackHeight, rowCount);
  palette->SetManager(this);
  engine::Transform& t = palette->GetTransform();
  t.SetParent(palettesParent ? palettesParent : &self, false);
  t.SetLocalPosition(engine::Vector3::Zero());
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalScale(engine::Vector3::One());
  // Tested before the new pallet is added: with a maximum of 8, the ninth still joins and the
  // tenth sends the oldest back, so up to nine stand.
  if (static_cast<int32_t>(_palettes.size()) > maxPaletteCount) {
    Palette* oldest = _palettes.front();
    _palettes.erase(_palettes.begin());
    pool->Despawn(oldest);
  }
  _palettes.push_back(palette);
  MoveAllPalettes();
  currentPalette = palette;
}

void PalettesManager::MoveAllPalettes() {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  const size_t n = _palettes.size();
  for (size_t i = 0; i < n; ++i) {
    engine::Transform& t = _palettes[i]->GetTransform();
    tweens.KillByTarget(t);
    engine::Vector3 target = t.LocalPosition();
    // The newest goes to 0 and older ones further out: three pallets at 2.1 apart head for 4.2,
    // 2.1 and 0.
    target.z = paletteMoveDistance * static_cast<float>(n - i - 1);
    tweens.LocalMove(t, target, kPaletteMoveSeconds).SetEase(engine::Ease::Linear).SetTarget(t);
  }
}

void PalettesManager::AddToPalette(PrintableCurrency* sheet) {
  // Without a current pallet, as before Start has run, the sheet goes straight to Despawn.
  if (currentPalette) currentPalette->AddToStack(sheet);
  else sheet->Despawn();
}

void PalettesManager::ChangePaletteSizes(float /*width*/, float height, float thickness) {
  // The stack keeps its height: thicker sheets make fewer rows. The quotient is nudged before
  // truncation so that 22 rows of 0.035 give 11 rows of 0.07, not 10 from a rounding error.
  if (thickness > 0)
    rowCount = static_cast<int32_t>(static_cast<double>(stackHeight) * rowCount / thickness + 1e-4);
  // Must follow the row calculation, which needs the old stackHeight.
  stackWidth = height;
  stackHeight = thickness;
  paletteMoveDistance = height - 0.2f;
  // This also empties every standing pallet; their spacing changes only at the next
  // MoveAllPalettes.
  for (Palette* palette : _palettes) palette->SetSettings(stackWidth, stackHeight, rowCount);
}

}  // namespace presswork
