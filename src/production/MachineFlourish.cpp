#include "src/production/MachineFlourish.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "src/framework/events/EventManager.h"
#include "src/production/MachineEvents.h"

namespace presswork {

namespace {

template <class T>
T At(const std::vector<T>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : T{};
}

}  // namespace

void MachineFlourish::OnEnable() {
  EventManager::RegisterHandler(this, &MachineFlourish::OnUnlock);
  EventManager::RegisterHandler(this, &MachineFlourish::OnUpgrade);
}

void MachineFlourish::OnDisable() {
  EventManager::UnregisterHandler(this, &MachineFlourish::OnUnlock);
  EventManager::UnregisterHandler(this, &MachineFlourish::OnUpgrade);
}

const MachineFlourish::PressLooks* MachineFlourish::Press(int index) const {
  if (index < 0 || index >= static_cast<int>(links_.pressMachines.size())) return nullptr;
  return &links_.pressMachines[static_cast<size_t>(index)];
}

void MachineFlourish::OnUnlock(UnlockMachineEvent& e) {
  switch (e.MachineType) {
    case MachineType::Press:
      // The machine itself grows in from nothing (its unlock button's tween); sparks crown it.
      if (const PressLooks* press = Press(e.machineIndex)) Sparks(press->sparks, 4);
      break;
    case MachineType::Print:
      if (const PressLooks* press = Press(e.machineIndex)) {
        Punch(At(press->printMachines, e.armIndex));
        Sparks(At(press->printSparks, e.armIndex), 3);
      }
      break;
    case MachineType::Band: Sparks(At(links_.bandSparks, e.machineIndex), 4); break;
  }
}

void MachineFlourish::OnUpgrade(UpgradeMachineEvent& e) {
  const PressLooks* press = Press(e.machineIndex);
  if (!press) return;
  if (e.MachineType == MachineType::Press) {
    Punch(press->look);
    Sparks(press->sparks, 2);
  } else if (e.MachineType == MachineType::Print) {
    // The print machine's own level change already throws its sparks and pulses its label.
    Punch(At(press->printMachines, e.armIndex));
  }
}

void MachineFlourish::Punch(engine::Transform* t) {
  if (!t || !engine::Engine::Exists()) return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // A punch cut short by the next one would leave its scale behind: start each from rest.
  tweens.KillByTarget(*t);
  t->SetLocalScale(engine::Vector3::One());
  tweens.PunchScale(*t, engine::Vector3::One() * kPunch, kPunchSeconds, 4, 0.5f).SetTarget(*t);
}

void MachineFlourish::Sparks(engine::ParticleSystem* sparks, int bursts) {
  if (sparks) sparks->Emit(bursts);
}

}  // namespace presswork
