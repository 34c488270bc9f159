#include "src/production/factory/FactoryGround.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/systems/Vantor.h"
#include "src/production/factory/FactoryLayout.h"

namespace presswork {

namespace L = FactoryLayout;

engine::Color FactoryGround::BackgroundFor(CurrencyType currency) {
  switch (currency) {
    case CurrencyType::Crypto: return {0.11f, 0.12f, 0.19f, 1};         // a night sky over neon
    case CurrencyType::ThirdCurrency: return {0.90f, 0.78f, 0.62f, 1};  // a warm evening
    case CurrencyType::FourthCurrency: return {0.74f, 0.80f, 0.94f, 1}; // a pale lilac morning
    default: return {0.62f, 0.79f, 0.92f, 1};                           // a clear day
  }
}

void FactoryGround::OnEnable() { EventManager::RegisterHandler(this, &FactoryGround::OnTurnActiveCurrency); }
void FactoryGround::OnDisable() { EventManager::UnregisterHandler(this, &FactoryGround::OnTurnActiveCurrency); }

void FactoryGround::Start() {
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  Apply(wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money);
}

void FactoryGround::Update() {
  if (!backgroundSet_) Apply(currency_);
}

void FactoryGround::OnTurnActiveCurrency(TurnActiveCurrencyEvent& e) { Apply(e.ToCurrency); }

void FactoryGround::Apply(CurrencyType currency) {
  if (floor_ && (currency != currency_ || floor_->material.empty()))
    floor_->material = "FactoryFloor_" + std::string(CurrencyTypeName(currency));
  if (yard_ && (currency != currency_ || yard_->material.empty()))
    yard_->material = "FactoryYard_" + std::string(CurrencyTypeName(currency));
  currency_ = currency;
  if (engine::Camera* camera = engine::Camera::Main()) {
    camera->SetBackgroundColor(BackgroundFor(currency));
    backgroundSet_ = true;
  }
}

FactoryGround& AddFactoryGround(engine::Transform& factoryRoot) {
  engine::SceneObject& o = engine::SceneObject::Create("Ground", &factoryRoot);
  // Under the whole floor, from behind the money rolls to past the pallets, and from beyond
  // the press machines' pillars to the camera's side of the currency-turn button; its top
  // just under the pallets, the lowest thing on the floor.
  o.GetTransform().SetLocalPosition({3, L::kPalettesY - 0.1f, 62});
  auto& floor = o.AddComponent<engine::MeshRenderer>("FactoryFloor", "");
  // The land around, its top just under the floor's, so only the floor's top shows.
  engine::SceneObject& yard = engine::SceneObject::Create("Yard", &o.GetTransform());
  yard.GetTransform().SetLocalPosition({20, -0.02f, 0});
  auto& land = yard.AddComponent<engine::MeshRenderer>("FactoryYard", "");
  return o.AddComponent<FactoryGround>(&floor, &land);
}

}  // namespace presswork
