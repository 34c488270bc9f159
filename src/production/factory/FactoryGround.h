#pragma once
// The factory's floor: a slab of pale concrete under the lanes, the pallets and the machines,
// tinted a little by the active currency, on land that reaches the horizon; and the main
// camera's background colour that goes with each currency's look. All follow a currency turn.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace presswork {

struct TurnActiveCurrencyEvent;

class FactoryGround : public engine::Component {
 public:
  FactoryGround() = default;
  FactoryGround(engine::MeshRenderer* floor, engine::MeshRenderer* yard) : floor_(floor), yard_(yard) {}

  // The background behind the floor and the town for a currency's look.
  static engine::Color BackgroundFor(CurrencyType currency);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  // The main camera may be made after the floor; the colour is given to it once it exists.
  void Update() override;

 private:
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void Apply(CurrencyType currency);

  engine::MeshRenderer* floor_ = nullptr;
  engine::MeshRenderer* yard_ = nullptr;
  CurrencyType currency_ = CurrencyType::Money;
  bool backgroundSet_ = false;
};

// Lays the floor under the factory's root and returns its component.
FactoryGround& AddFactoryGround(engine::Transform& factoryRoot);

}  // namespace presswork
