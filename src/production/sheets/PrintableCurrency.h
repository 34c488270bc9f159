#pragma once
// A printed sheet on the factory floor: a note of the active currency, or a gold bar on the gold
// lane. Sheets never come and go during play; they cycle through their kind's pool: spawned at
// the start of a band, pushed along it tick by tick, printed on, and dropped onto a pallet at the
// end. The amount shown grows with every print; its look comes from the kind's tiers.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

struct CurrenyUpgradeData;
struct CurrenyUpgradeDatas;

class PrintableCurrency : public engine::Component {
 public:
  struct Links {
    const CurrenyUpgradeDatas* tiers = nullptr;
    engine::TextMesh* text = nullptr;
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::MeshRenderer* textMeshRenderer = nullptr;  // the upgraded currencies' text plate
  };

  // The sheet kind: the active currency's sheet or the gold lane's bar of that currency.
  CurrencyType Kind() const { return kind_; }
  float Amount() const { return amount; }
  void SetAmount(float value);
  void IncreaseAmount(float increaseAmount) { SetAmount(amount + increaseAmount); }
  // Back to an empty sheet in its first look; runs whenever the sheet leaves its pool.
  void Reset();
  void SetText();
  const Links& GetLinks() const { return links_; }

  virtual void OnSpawn() { Reset(); }
  virtual void OnDespawn() {}
  virtual void SetData(const CurrenyUpgradeData& data);
  // Stops the sheet's tweens and returns it to its kind's pool.
  virtual void Despawn() = 0;

 protected:
  PrintableCurrency(CurrencyType kind, const Links& links) : links_(links), kind_(kind) {}
  // Money and the gold bars take the tier's main material; the upgraded currencies take its
  // additional mesh material and their text plate takes its text material.
  bool UsesUpgradedLook() const {
    return kind_ == CurrencyType::Crypto || kind_ == CurrencyType::ThirdCurrency || kind_ == CurrencyType::FourthCurrency;
  }
  void StopTweens();

 private:
  Links links_;
  CurrencyType kind_;
  float amount = 0;
};

}  // namespace presswork
