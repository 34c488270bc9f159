#pragma once
// The sheet kinds and their pool controllers. A print machine prints only onto the kind it asks
// for: the active currency's note on a currency lane, that currency's gold bar on the gold lane.

#include "engine/render/MeshRenderer.h"
#include "src/production/sheets/InGamePoolController.h"
#include "src/production/sheets/PrintableCurrency.h"

namespace presswork {

template <class Paper>
class PaperPoolController;

// A sheet of one kind; it finds its own pool controller on first despawn.
template <class Self, CurrencyType KindValue>
class PaperOf : public PrintableCurrency {
 public:
  static constexpr CurrencyType kKind = KindValue;
  explicit PaperOf(const Links& links = {}) : PrintableCurrency(KindValue, links) {}

  void Despawn() override;
};

class MoneyPaper final : public PaperOf<MoneyPaper, CurrencyType::Money> {
  using PaperOf::PaperOf;
};
class CryptoPaper final : public PaperOf<CryptoPaper, CurrencyType::Crypto> {
  using PaperOf::PaperOf;
};
class ThirdCurrencyPaper final : public PaperOf<ThirdCurrencyPaper, CurrencyType::ThirdCurrency> {
  using PaperOf::PaperOf;
};
class FourthCurrencyPaper final : public PaperOf<FourthCurrencyPaper, CurrencyType::FourthCurrency> {
  using PaperOf::PaperOf;
};
class GoldPaper final : public PaperOf<GoldPaper, CurrencyType::Gold> {
  using PaperOf::PaperOf;
};
class GoldCryptoPaper final : public PaperOf<GoldCryptoPaper, CurrencyType::GoldCrypto> {
  using PaperOf::PaperOf;
};
class GoldThirdCurrencyPaper final : public PaperOf<GoldThirdCurrencyPaper, CurrencyType::ThirdGold> {
  using PaperOf::PaperOf;
};
class GoldFourthCurrencyPaper final : public PaperOf<GoldFourthCurrencyPaper, CurrencyType::FourthGold> {
  using PaperOf::PaperOf;
};

template <class Paper>
class PaperPoolController : public BaseInGamePoolController<Paper, PaperPoolController<Paper>> {
 public:
  using BaseInGamePoolController<Paper, PaperPoolController<Paper>>::BaseInGamePoolController;
};

using MoneyPaperPoolController = PaperPoolController<MoneyPaper>;
using CryptoPaperPoolController = PaperPoolController<CryptoPaper>;
using ThirdCurrencyPaperPoolController = PaperPoolController<ThirdCurrencyPaper>;
using FourthCurrencyPaperPoolController = PaperPoolController<FourthCurrencyPaper>;
using GoldCryptoPaperPoolController = PaperPoolController<GoldCryptoPaper>;
using GoldThirdCurrencyPaperPoolController = PaperPoolController<GoldThirdCurrencyPaper>;
using GoldFourthCurrencyPaperPoolController = PaperPoolController<GoldFourthCurrencyPaper>;

// The gold bars' material scrolls endlessly while the controller is enabled. It registers under
// the plain controller class of its kind, so spawners and sheets find it like every other.
class GoldPaperPoolController final : public PaperPoolController<GoldPaper> {
 public:
  GoldPaperPoolController(engine::Template tmpl, engine::MeshRenderer* goldBarMaterial, size_t capacity = 64)
      : PaperPoolController<GoldPaper>(std::move(tmpl), capacity), goldBarMaterial(goldBarMaterial) {}

  void OnDestroy() override { StopScroll(); }
  void OnApplicationQuit() override { StopScroll(); }

 protected:
  void Initialize() override;
  void DeInitialize() override;

 private:
  void StopScroll();
  engine::MeshRenderer* goldBarMaterial = nullptr;
};

template <class Self, CurrencyType KindValue>
void PaperOf<Self, KindValue>::Despawn() {
  StopTweens();
  auto* pools = Vantor::FindSystem<GamePlayPoolSystem>();
  if (!pools) return;
  if (auto* c = pools->GetPoolManager<PaperPoolController<Self>>()) c->Despawn(static_cast<Self*>(this));
}

}  // namespace presswork
