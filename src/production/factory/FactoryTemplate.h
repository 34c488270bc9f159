#pragma once
// Builds the factory floor by code from the production tables: the pools of sheets and pallets,
// five lanes (lane 4 the gold lane) with their rolls, spawners and pallets, fifteen press
// machines with five print machines each, the slice machine, the buy buttons and the machines
// manager that hands every press machine its table.

#include <memory>

#include "src/economy/UpgradableCurrencySizeData.h"
#include "src/production/MachineData.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace presswork {

struct CameraDataAsset;

struct FactoryData {
  // Both outlive the floor: the machine and currency systems own them.
  const MachineData* machines = nullptr;
  const UpgradableCurrencySizeData* sizes = nullptr;
  // The level camera's tuning; without it the floor builds no camera rig.
  std::shared_ptr<const CameraDataAsset> camera;
};

// The floor's root object, under parent (or a root of the active scene).
engine::SceneObject& BuildFactory(const FactoryData& data, engine::Transform* parent = nullptr);

}  // namespace presswork
