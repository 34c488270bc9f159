#pragma once
// A band's sheet spawner for one sheet kind. While its band works it is subscribed to the
// production tick: each tick it takes a sheet from its pool at the band's start, pushes every
// sheet on the band one sheet length forward, and when the band is over capacity cuts the
// oldest sheet, which flies along the fall-off path onto the lane's pallets. Currency sheets
// carry the spawn value and credit it at once; gold bars start empty.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class Transform;
}

namespace presswork {

class BandSystem;
class CurrencyData;
class MachineSystem;
class PalettesManager;
class PrintableCurrency;

class BasePrintableCurrencyPaperSpawner : public engine::Component {
 public:
  struct Links {
    PalettesManager* palettesManager = nullptr;
    std::vector<engine::Transform*> path;  // fall-off waypoints, in order
    engine::Transform* spawnedObjectsParent = nullptr;
  };

  virtual void Initialize() {}
  virtual void Deinitialize() {}
  virtual void DespawnAllPrintedPapers() {}
  virtual CurrencyType Kind() const = 0;
  // Sheets on the band, oldest first.
  virtual size_t SheetCount() const = 0;
  virtual const PrintableCurrency* SheetAt(size_t index) const = 0;
};

// The part shared by every kind, on PrintableCurrency.
class PaperSpawnerCore : public BasePrintableCurrencyPaperSpawner {
 public:
  explicit PaperSpawnerCore(Links links);

  void Initialize() override;
  void Deinitialize() override;
  void DespawnAllPrintedPapers() override;
  size_t SheetCount() const override { return _printableCurrencies.size(); }
  const PrintableCurrency* SheetAt(size_t index) const override { return _printableCurrencies[index]; }
  bool IsInitialized() const { return tickToken_ != 0; }

  void SpawnPaper();

 protected:
  virtual PrintableCurrency* TakeFromPool(engine::Vector3 position, engine::Quaternion rotation) = 0;
  virtual bool IsGoldKind() const = 0;

  void SpawnAction(PrintableCurrency* sheet);
  void BandFinishAction(PrintableCurrency* sheet);
  void Despawn(PrintableCurrency* sheet);
  void MoveAllPapers();
  void CutPaper();
  BandSystem* Bands();
  MachineSystem* Machines();
  CurrencyData* WalletCurrency();

 private:
  Links links_;
  std::vector<PrintableCurrency*> _printableCurrencies;
  std::vector<engine::Vector3> pathPoints_;  // read at each cut, kept to avoid allocating
  engine::Ref<BandSystem> _bandSystem;
  engine::Ref<MachineSystem> _machineSystem;
  CurrencyData* walletCurrency_ = nullptr;
  engine::Signal<>::Token tickToken_ = 0;
};

// The spawner of sheet kind Paper, taking sheets from that kind's pool controller.
template <class Paper>
class PrintableCurrencyPaperSpawner final : public PaperSpawnerCore {
 public:
  using PaperSpawnerCore::PaperSpawnerCore;
  CurrencyType Kind() const override { return Paper::kKind; }

 protected:
  PrintableCurrency* TakeFromPool(engine::Vector3 position, engine::Quaternion rotation) override;
  bool IsGoldKind() const override {
    return Paper::kKind == CurrencyType::Gold || Paper::kKind == CurrencyType::GoldCrypto ||
           Paper::kKind == CurrencyType::ThirdGold || Paper::kKind == CurrencyType::FourthGold;
  }
};

}  // namespace presswork
