/*
 * Turns a press into income: while enabled, a print machine is connected to its press machine's
 * pressAction, and TryPrint finds the sheet below, then credits wallet and sheet with one value.
 * That value is built in steps: SetLevel takes the base from the lane's table, IncreaseAmount
 * works out the menu's share, and PrintValue adds the two and applies the income offer. The label
 * shows the same PrintValue. SetUpgradeData has to come before SetLevel, because without a table
 * the base value is 0.
 */
#include "src/production/PrintMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenManager.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/framework/save/Saver.h"
#include "src/framework/systems/Vantor.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachineRenderer.h"
#include "src/production/PrintStamp.h"
#include "src/production/sheets/PrintableCurrency.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {

namespace {

constexpr float kLevelAnimationSeconds = 0.5f;
constexpr float kLevelAnimationScale = 2;
constexpr engine::Color kLevelAnimationColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

}  // namespace

void PrintMachine::SetLocalX(engine::Transform& t, float x) {
  engine::Vector3 p = t.LocalPosition();
  p.x = x;
  t.SetLocalPosition(p);
}

PrintMachine::PrintMachine(CurrencyType type, int32_t arm, const Links& links)
    : currencyType(type), links_(links), armIndex(arm) {}

void PrintMachine::Awake() { GetPressMachine(); }

PressMachine* PrintMachine::GetPressMachine() {
  // The search starts at the parent, and the nearest PressMachine going up wins. The result is
  // cached, so later calls skip the walk.
  if (!pressMachine_)
    for (engine::Transform* t = GetTransform().Parent(); t; t = t->Parent())
      if (PressMachine* press = t->GetSceneObject().GetComponent<PressMachine>()) {
        pressMachine_ = press;
        break;
      }
  return pressMachine_.Get();
}

CurrencySystem* PrintMachine::Currencies() { return Vantor::GetSystem(_currencySystem); }

MachineSystem* PrintMachine::Machines() { return Vantor::GetSystem(_machineSystem); }

MenuUpgradeSystem* PrintMachine::MenuUpgrades() { return Vantor::GetSystem(_menuUpgradeSystem); }

Saver* PrintMachine::GetSaver() {
  if (!saver_) saver_ = GetSceneObject().GetComponent<Saver>();
  return saver_.Get();
}

CurrencyType PrintMachine::GetCurrencyType() {
  if (currencyType == CurrencyType::Gold) return CurrencyType::Gold;
  const CurrencySystem* currencies = Currencies();
  return currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money;
}

void PrintMachine::SetUpgradeData(const PrintMachineData& data) {
  printMachineData = &data;
  SetButtonsData();
}

// Without a table the level is stored unclamped. With one, the inner max keeps the upper bound at
// 0 or more, as std::clamp needs: a MaxLevel of -1 gives the range 0 to 0. The clamped level is
// what gets saved.
void PrintMachine::SetLevel(int32_t dataLevel, bool withAnimation) {
  // The level shown and saved is one the table holds, whatever its caller read from a save.
  if (printMachineData) dataLevel = std::clamp(dataLevel, 0, std::max(printMachineData->MaxLevel(), 0));
  level = dataLevel;
  const int64_t multiplier = SingletonComponent<Vantor>::HasInstance() ? Vantor::Instance()->GetPrintValueMultiplier() : 1;
  currentPrintValue = (printMachineData ? printMachineData->PrintValue(dataLevel) : 0) * static_cast<float>(multiplier);
  AnimateLevelChange(withAnimation);
  RefreshLabel();
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>("Level", level);
}

// The share is rounded to a whole number, so small values may gain nothing: 10 percent of 4 is
// 0.4, which becomes 0.
float PrintMachine::IncreaseAmount() {
  MenuUpgradeSystem* menu = MenuUpgrades();
  const float percent = menu ? menu->ArmTweak_IncreaseValue() : 0;
  // Half to even, as the shop's percentages are rounded everywhere (2.5 -> 2, 3.5 -> 4).
  return std::nearbyint(percent * currentPrintValue / 100.0f);
}

// The offer multiplies the already rounded sum: base 25 with 10 percent gives 25 + 2 = 27, and an
// offer multiplier of 2 makes it 54.
float PrintMachine::PrintValue() {
  MachineSystem* machines = Machines();
  return (currentPrintValue + IncreaseAmount()) * (machines ? machines->GetIncomeOfferMultiplier() : 1.0f);
}

void PrintMachine::RefreshLabel() {
  if (links_.text) links_.text->text = FloatExtentions::AbbrivateNum(PrintValue());
}

void PrintMachine::AnimateLevelChange(bool withAnimation) {
  if (!links_.text) return;
  engine::TextMesh* label = links_.text;
  engine::Transform& t = label->GetTransform();
  t.SetLocalScale(engine::Vector3::One());
  label->color = engine::Color::White();
  if (!withAnimation) return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // Both tweens below carry the label's transform as target, so this one call also ends a colour
  // tween left from an earlier upgrade.
  tweens.KillByTarget(t);
  auto scale = tweens.Scale(t, kLevelAnimationScale, kLevelAnimationSeconds).SetTarget(t);
  auto colour = tweens.To([label] { return label->color; }, [label](engine::Color c) { label->color = c; },
                          kLevelAnimationColor, kLevelAnimationSeconds)
                    .SetTarget(t);
  if (upgradeAnimationEase) {
    scale.SetEase(upgradeAnimationEase);
    colour.SetEase(upgradeAnimationEase);
  }
  if (links_.upgradeParticle) links_.upgradeParticle->Emit(1);
}

void PrintMachine::TryPrint() {
  // The ray starts one unit above the head and is 3 long, so it reaches 2 units below the head's
  // own position.
  const engine::Vector3 origin = GetTransform().Position() + engine::Vector3{0, 1, 0};
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine::Ray{origin, engine::Vector3{0, -1, 0}}, hit, kRayLength, MONEYPAPER_LAYERMASK))
    return;
  CurrencySystem* currencies = Currencies();
  if (!currencies || !hit.collider) return;
  const CurrencyType active = currencies->ActiveCurrencyType();
  const bool gold = currencyType == CurrencyType::Gold;
  // A gold machine accepts only the gold sheet that belongs to the active currency, but pays into
  // the Gold wallet. For the other lanes the sheet's kind and the wallet are both the active
  // currency.
  const CurrencyType kind = gold ? CurrencyData::GetGoldOfActivableCurrency(active) : active;
  PrintableCurrency* sheet = hit.collider->GetSceneObject().GetComponent<PrintableCurrency>();
  if (!sheet || sheet->Kind() != kind) return;
  CurrencyData* wallet = currencies->GetCurrency(gold ? CurrencyType::Gold : active);
  // The checks all come before the first change, so a missed ray, a wrong sheet or an absent
  // wallet leaves wallet and sheet untouched.
  if (!wallet) return;
  // Read once, so that wallet and sheet receive the same amount.
  const float value = PrintValue();
  wallet->AddCurrency(value, CurrencySenderType::None);
  sheet->IncreaseAmount(value);
  if (links_.particle) links_.particle->Emit(1);
  if (links_.stamp) links_.stamp->Strike();
}

void PrintMachine::OnEnable() {
  isActive = true;
  // Token 0 stands for not connected. The test keeps a second connection from being made, which
  // would print twice per press.
  if (PressMachine* press = GetPressMachine())
    if (pressToken_ == 0) pressToken_ = press->pressAction.Connect([this] { TryPrint(); });
  ShowUpgradeButton(true);
  EventManager::RegisterHandler(this, &PrintMachine::OnArmTweakUpgrade);
  EventManager::RegisterHandler(this, &PrintMachine::OnIncomeOfferMultiplierChange);
}

void PrintMachine::OnDisable() {
  // Uses the cached press machine without searching again, since the token belongs to the one
  // OnEnable connected to.
  if (PressMachine* press = pressMachine_.Get()) press->pressAction.Disconnect(pressToken_);
  pressToken_ = 0;
  EventManager::UnregisterHandler(this, &PrintMachine::OnArmTweakUpgrade);
  EventManager::UnregisterHandler(this, &PrintMachine::OnIncomeOfferMultiplierChange);
  isActive = false;
}

void PrintMachine::OnArmTweakUpgrade(ArmTweakUpgradeEvent&) {
  // The gold bar's value is not tweaked by the arm upgrade's label refresh.
  if (currencyType != CurrencyType::Gold) RefreshLabel();
}

void PrintMachine::OnIncomeOfferMultiplierChange(IncomeOfferMultiplierChangeEvent& e) {
  if (links_.incomeOfferParticle) links_.incomeOfferParticle->SetActive(e.offerEnabled);
  RefreshLabel();
}

void PrintMachine::SetTransparent() {
  isActive = false;
  // Disabled before the object is activated, so that showing an offered machine does not run
  // OnEnable, which would connect it to the press.
  SetEnabled(false);
  GetSceneObject().SetActive(true);
  // Offered, not bought: the unlock button stands where the upgrade button will, alone.
  ShowUpgradeButton(false);
  if (links_.text) links_.text->GetSceneObject().SetActive(false);
  if (links_.renderer) links_.renderer->SetMaterial(false);
}

void PrintMachine::OpenMachine() {
  SetEnabled(true);
  GetSceneObject().SetActive(true);
  // Open counts from OnEnable: a machine opened from the save under a press machine that is not
  // up yet prints nothing until the press machine shows.
  isActive = IsActiveAndEnabled();
  if (links_.text) links_.text->GetSceneObject().SetActive(true);
  if (links_.renderer) links_.renderer->SetMaterial(true);
  RefreshLabel();
}

void PrintMachine::TurnActiveCurrency() {
  ClearButtonsForNewCurrency();
  // A lane bought with the old currency is locked again: hidden until its band works in the new
  // one, as on a fresh floor (the first lane opens with its press machine).
  if (links_.unlockButton) GetSceneObject().SetActive(false);
  // Only the values in memory are reset here. Until the next SetLevel the base is 0, and so is its
  // percentage share, so PrintValue returns 0.
  level = 0;
  currentPrintValue = 0;
}

void PrintMachine::SetActiveCurrencySizes(float width, float height, int32_t index, CurrencyType type) {
  // With width 1.5, lane 2 lands at 0.8085 + 3 = 3.8085. The gold lane, index 4, lands at 0.8085 +
  // 6 + 0.25 = 7.0585; Band::SetBandCurrencySize adds the same 0.25 to its gold band, so head and
  // band keep one offset in every lane.
  float x = width * 0.539f + static_cast<float>(index) * width;
  if (index == kGoldLane) x += (2 - width) * 0.5f;
  SetLocalX(GetTransform(), x);
  SetButtonsLocalX(x);
  if (index != kGoldLane && links_.renderer) links_.renderer->SetCurrencyWidthAndChanges(width, height, type);
}

}  // namespace presswork
