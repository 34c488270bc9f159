/*
 * Spins the roll and dresses it in the materials of a value tier. The value comes from the band
 * system, the tier table from the band's currency, and SetData puts the chosen materials on the
 * meshes. Currency rolls follow value changes through a signal while enabled; the gold roll is set
 * once to value 0 and does not subscribe.
 */
#include "src/production/bands/MoneyRoll.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/economy/CurrencyEvents.h"
#include "src/production/BandSystem.h"
#include "src/production/CurrenyUpgradeDatas.h"
#include "src/production/bands/Band.h"

namespace presswork {

BandSystem* MoneyRoll::Bands() { return Vantor::GetSystem(_bandSystem); }

bool MoneyRoll::IsGoldRoll() const { return links_.band && links_.band->IsGoldBand(); }

void MoneyRoll::OnEnable() {
  BandSystem* bands = Bands();
  // Read again at each enable; without a band system the speed is 0 and the roll stands still.
  speed = bands ? bands->GetCommonData().MONEY_ROLL_SPEED : 0;
  if (IsGoldRoll()) {
    ForceSetMoneySpawnValue(0);
    return;
  }
  SetMoneySpawnValue();
  // A token other than 0 means already connected, which keeps the handler from being added twice.
  if (bands && spawnValueToken_ == 0) spawnValueToken_ = bands->moneySpawnMoneyChangeAction.Connect([this] { SetMoneySpawnValue(); });
}

void MoneyRoll::OnDisable() {
  if (BandSystem* bands = _bandSystem.Get()) bands->moneySpawnMoneyChangeAction.Disconnect(spawnValueToken_);
  spawnValueToken_ = 0;
}

void MoneyRoll::Update() { GetTransform().Rotate({-speed * engine::Time::DeltaTime(), 0, 0}); }

void MoneyRoll::SetMoneySpawnValue() {
  BandSystem* bands = Bands();
  ForceSetMoneySpawnValue(bands ? bands->MoneySpawnValue : 0);
}

// Keeps the present look when the currency has no tier table or an empty one, so GetDataByAmount
// is not asked to choose from nothing.
void MoneyRoll::ForceSetMoneySpawnValue(float moneyValue) {
  const CurrencyType type = links_.band ? links_.band->GetCurrencyType() : CurrencyType::Money;
  auto it = links_.tiers.find(type);
  if (it == links_.tiers.end() || !it->second || it->second->upgradeDatas.empty()) return;
  SetData(it->second->GetDataByAmount(moneyValue));
}

// The extra meshes all get the material, hidden ones too, so whichever SetCurrencySize shows is
// already dressed.
void MoneyRoll::SetData(const CurrenyUpgradeData& data) {
  if (links_.meshRenderer) links_.meshRenderer->material = data._material;
  for (engine::MeshRenderer* part :
       {links_.bitCoinAdditionalMeshRenderer, links_.thirdAdditionalMeshRenderer, links_.fourthAdditionalMeshRenderer})
    if (part) part->material = data._additionalMeshMaterial;
}

// A new currency starts from the look of value 0; the next spawn value change brings the roll up
// to date.
void MoneyRoll::ChangeActiveCurrency(const TurnActiveCurrencyEvent&) {
  if (!IsGoldRoll()) ForceSetMoneySpawnValue(0);
}

void MoneyRoll::SetCurrencySize(float width, CurrencyType type) {
  // At most one extra mesh is shown, the one for the given currency; for Money all three are
  // hidden.
  if (!IsGoldRoll()) {
    if (links_.bitCoinAdditionalMeshRenderer)
      links_.bitCoinAdditionalMeshRenderer->GetSceneObject().SetActive(type == CurrencyType::Crypto);
    if (links_.thirdAdditionalMeshRenderer)
      links_.thirdAdditionalMeshRenderer->GetSceneObject().SetActive(type == CurrencyType::ThirdCurrency);
    if (links_.fourthAdditionalMeshRenderer)
      links_.fourthAdditionalMeshRenderer->GetSceneObject().SetActive(type == CurrencyType::FourthCurrency);
  }
  GetTransform().SetLocalScale({width * 0.5f, 1, 1});
  // Cancels the roll's own stretch for the extra meshes beneath it: at width 3 the roll scales by
  // 1.5 and they scale by 2/3, which gives 1. A width of 0 uses 1 to avoid dividing by zero.
  const float inverse = width != 0 ? 2 / width : 1;
  if (links_.bitCoinAdditionalMeshRenderer) links_.bitCoinAdditionalMeshRenderer->GetTransform().SetLocalScale({inverse, 1, 1});
  if (links_.thirdAdditionalMeshRenderer) links_.thirdAdditionalMeshRenderer->GetTransform().SetLocalScale({inverse, 1, 1});
  if (links_.fourthAdditionalMeshRenderer)
    links_.fourthAdditionalMeshRenderer->GetTransform().SetLocalScale({inverse * 1.02f, 1.02f, 1.02f});
}

}  // namespace presswork
