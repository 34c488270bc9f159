#pragma once
// The knife row at the end of the lanes: it chops on every tick (with an odd frequency) and opens
// one knife per working band. Decoration: nothing in production listens to its press.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Ease.h"

namespace engine {
class Transform;
}

namespace presswork {

class BandSystem;
struct BandEnabledEvent;
struct PrintMachineUnlockedEvent;

class Slicer : public engine::Component {
 public:
  Slicer() = default;
  explicit Slicer(engine::ParticleSystem* particle) : particle(particle) {}
  void EmitParticle() {
    if (particle) particle->Emit(1);
  }

 private:
  engine::ParticleSystem* particle = nullptr;
};

class SliceMachine : public engine::Component {
 public:
  struct Links {
    engine::Transform* handle = nullptr;
    engine::Vector3 handleUpPos;
    engine::Vector3 handleDownPos;
    engine::Ease downEase = engine::Ease::InQuad;
    engine::Ease upEase = engine::Ease::OutQuad;
    std::vector<Slicer*> sliceKnives;  // lane order
  };

  SliceMachine() = default;
  explicit SliceMachine(Links links) : links_(std::move(links)) {}

  engine::Signal<> pressAction;

  void OpenSliceKnifes();
  void AdjustCurrencySize(float widthLength);
  void InvokePressAction() { pressAction.Emit(); }
  int32_t MoneyRollCount() const { return moneyRollCount; }
  const std::vector<Slicer*>& Knives() const { return links_.sliceKnives; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlaySinglePressAnimation();
  void OnBandEnabled(BandEnabledEvent&) { OpenSliceKnifes(); }
  void OnPrintMachineUnlocked(PrintMachineUnlockedEvent&) { OpenSliceKnifes(); }
  BandSystem* Bands();

  Links links_;
  int32_t moneyRollCount = 1;
  int32_t frequency = 1;
  float halfDuration = 0;
  engine::Ref<BandSystem> _bandSystem;
  engine::Signal<>::Token tickToken_ = 0;
};

}  // namespace presswork
