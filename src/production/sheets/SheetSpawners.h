/*
 * Supplies the pool lookup that PaperSpawnerCore leaves abstract and names a spawner for each
 * kind. The Paper argument picks both the pool controller and the kind, so a spawner cannot draw
 * another kind's sheets.
 */
#pragma once
// One concrete spawner per sheet kind.

#include "src/production/sheets/PaperSpawner.h"
#include "src/production/sheets/SheetKinds.h"

namespace presswork {

// Returns null when the pool system or this kind's controller is missing; SpawnPaper then skips
// the tick, adding no sheet and crediting nothing.
template <class Paper>
PrintableCurrency* PrintableCurrencyPaperSpawner<Paper>::TakeFromPool(engine::Vector3 position,
                                                                      engine::Quaternion rotation) {
  auto* pools = Vantor::GetSystem<GamePlayPoolSystem>();
  auto* controller = pools ? pools->GetPoolManager<PaperPoolController<Paper>>() : nullptr;
  return controller ? controller->Spawn(position, rotation) : nullptr;
}

using MoneyPaperSpawner = PrintableCurrencyPaperSpawner<MoneyPaper>;
using CryptoPaperSpawner = PrintableCurrencyPaperSpawner<CryptoPaper>;
using ThirdCurrencyPaperSpawner = PrintableCurrencyPaperSpawner<ThirdCurrencyPaper>;
using FourthCurrencyPaperSpawner = PrintableCurrencyPaperSpawner<FourthCurrencyPaper>;
using GoldPaperSpawner = PrintableCurrencyPaperSpawner<GoldPaper>;
using GoldCryptoPaperSpawner = PrintableCurrencyPaperSpawner<GoldCryptoPaper>;
using GoldThirdCurrencyPaperSpawner = PrintableCurrencyPaperSpawner<GoldThirdCurrencyPaper>;
using GoldFourthCurrencyPaperSpawner = PrintableCurrencyPaperSpawner<GoldFourthCurrencyPaper>;

}  // namespace presswork
