#include "src/game/Registry.h"

#include <cstdint>

#include "engine/core/SceneObject.h"
#include "src/framework/systems/Vantor.h"
#include "src/sdk/RemoteConfigMarker.h"
#include "src/sdk/RemoteConfigs.h"

namespace presswork {

Vantor& AddRegistry(engine::Scene& scene) {
  Vantor& registry = engine::SceneObject::CreateIn(scene, "Vantor").AddComponent<Vantor>();
  // Fetched in this order, each logging when it keeps its default. Only the print value
  // multiplier is read; the economy type and the meta index are asked for as the SDK's start-up
  // always has.
  const RemoteConfigMarker economyType(RemoteConfigs::ECONOMY_TYPE, int64_t{0});
  const RemoteConfigMarker printValueMultiplier(RemoteConfigs::PRINT_VALUE_MULTIPLIER, int64_t{1});
  const RemoteConfigMarker metaSystemIndex(RemoteConfigs::META_SYSTEM_INDEX, int64_t{0});
  registry.SetPrintValueMultiplier(printValueMultiplier.GetLong());
  return registry;
}

}  // namespace presswork
