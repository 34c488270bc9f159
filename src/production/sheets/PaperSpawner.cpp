/*
 * Carries sheets of one kind from their pool, along the band and onto the pallets. Each
 * addItemAction signal runs SpawnPaper, which takes a sheet, has SpawnAction place and append it,
 * and then credits its value unless the kind is gold. The shared state is _printableCurrencies,
 * oldest first: a sheet's index fixes its place on the band, and the front one is cut when the
 * band is over capacity. A cut sheet has left that list and is held by its flight tween, whose
 * completion passes it on.
 */
#include "src/production/sheets/PaperSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineSystem.h"
#include "src/production/pallets/PalettesManager.h"
#include "src/production/sheets/PrintableCurrency.h"

namespace presswork {

namespace {

// The fall-off flight onto the pallets.
constexpr float kCutFlightSeconds = 1;
constexpr float kCutScale = 0.9f;

}  // namespace

PaperSpawnerCore::PaperSpawnerCore(Links links) : links_(std::move(links)) {
  _printableCurrencies.reserve(64);
  pathPoints_.reserve(links_.path.size());
}

BandSystem* PaperSpawnerCore::Bands() { return Vantor::GetSystem(_bandSystem); }

MachineSystem* PaperSpawnerCore::Machines() { return Vantor::GetSystem(_machineSystem); }

CurrencyData* PaperSpawnerCore::WalletCurrency() {
  if (!walletCurrency_)
    if (CurrencySystem* currencies = Vantor::GetSystem<CurrencySystem>()) walletCurrency_ = currencies->GetCurrency(Kind());
  return walletCurrency_;
}

void PaperSpawnerCore::Initialize() {
  // A non-zero token means the tick is already connected, so a second call cannot make two sheets
  // per tick.
  if (tickToken_ != 0) return;
  if (BandSystem* bands = Bands()) tickToken_ = bands->addItemAction.Connect([this] { SpawnPaper(); });
}

void PaperSpawnerCore::Deinitialize() {
  if (tickToken_ == 0) return;
  // Uses the reference already held instead of a fresh lookup; if the band system is gone, the
  // token is still cleared.
  if (BandSystem* bands = _bandSystem.Get()) bands->addItemAction.Disconnect(tickToken_);
  tickToken_ = 0;
}

void PaperSpawnerCore::SpawnPaper() {
  engine::Transform& self = GetTransform();
  PrintableCurrency* sheet = TakeFromPool(self.Position(), self.Rotation());
  if (!sheet) return;
  SpawnAction(sheet);
  if (IsGoldKind()) return;
  MachineSystem* machines = Machines();
  // With a spawn value of 2 and a multiplier of 1.5, the sheet shows 3 and the wallet gains 3.
  const float value = Bands()->MoneySpawnValue * (machines ? machines->GetIncomeOfferMultiplier() : 1.0f);
  sheet->SetAmount(value);
  if (CurrencyData* wallet = WalletCurrency()) wallet->AddCurrency(value, CurrencySenderType::None);
}

void PaperSpawnerCore::SpawnAction(PrintableCurrency* sheet) {
  // A reused sheet must not keep an old tween that would fight the pose set below.
  engine::Engine::Get().Tweens().KillByTarget(sheet->GetTransform());
  engine::Transform& t = sheet->GetTransform();
  t.SetParent(links_.spawnedObjectsParent, false);
  t.SetLocalScale(engine::Vector3::One());
  t.SetLocalRotation(engine::Quaternion::Identity());
  t.SetLocalPosition(engine::Vector3::Zero());
  _printableCurrencies.push_back(sheet);
  // The cut comes before the move: MoveAllPapers kills the tweens of all listed sheets, so a sheet
  // still listed would lose its flight. With capacity 10, the eleventh sheet triggers one cut and
  // ten are moved.
  if (static_cast<int32_t>(_printableCurrencies.size()) > Bands()->MoneyBandMaxCapacity()) CutPaper();
  MoveAllPapers();
}

void PaperSpawnerCore::MoveAllPapers() {
  BandSystem* bands = Bands();
  const float h = bands->ActiveCurrencyHeight();
  const float duration = bands->CurrentMoneyFlowDuration();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  const size_t n = _printableCurrencies.size();
  for (size_t i = 0; i < n; ++i) {
    engine::Transform& t = _printableCurrencies[i]->GetTransform();
    // The band does not move while sheets ride it, so the world target is turned into the
    // parent's space once and the tween runs on the local position (no parent walk per frame).
    engine::Vector3 world = t.Position();
    // With three sheets and h = 0.5, the oldest heads for z 1.5 and the newest for 0.5; x and y
    // stay as they are.
    world.z = h * static_cast<float>(n - i);
    const engine::Vector3 local = t.Parent() ? t.Parent()->InverseTransformPoint(world) : world;
    // Ends the previous step, so the new one starts from wherever the sheet is now.
    tweens.KillByTarget(t);
    tweens.LocalMove(t, local, duration).SetEase(engine::Ease::Linear).SetTarget(t);
  }
}

void PaperSpawnerCore::CutPaper() {
  if (_printableCurrencies.empty()) return;
  PrintableCurrency* sheet = _printableCurrencies.front();
  _printableCurrencies.erase(_printableCurrencies.begin());
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  engine::Transform& t = sheet->GetTransform();
  tweens.KillByTarget(t);
  t.SetLocalScale(engine::Vector3{kCutScale, kCutScale, kCutScale});
  pathPoints_.clear();
  for (engine::Transform* waypoint : links_.path)
    if (waypoint) pathPoints_.push_back(waypoint->Position());
  engine::PathOptions options;
  options.type = engine::PathType::CatmullRom;
  options.resolution = 10;
  options.lookAhead = 0.01f;
  tweens.Path(t, pathPoints_, kCutFlightSeconds, options)
      .SetEase(engine::Ease::Linear)
      .SetTarget(t)
      .OnComplete([self = engine::Ref<PaperSpawnerCore>(this), sheet] {
        // The spawner may be gone when the flight ends, so the reference is checked first.
        if (PaperSpawnerCore* spawner = self.Get()) spawner->BandFinishAction(sheet);
      });
}

void PaperSpawnerCore::BandFinishAction(PrintableCurrency* sheet) {
  if (links_.palettesManager) links_.palettesManager->AddToPalette(sheet);
  else sheet->Despawn();
}

void PaperSpawnerCore::Despawn(PrintableCurrency* sheet) { sheet->Despawn(); }

void PaperSpawnerCore::DespawnAllPrintedPapers() {
  for (PrintableCurrency* sheet : _printableCurrencies) Despawn(sheet);
  _printableCurrencies.clear();
}

}  // namespace presswork
