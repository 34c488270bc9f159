#pragma once
// Scene notices of the game, sent by the scene system for every engine load and unload.

#include "src/framework/events/CustomEvent.h"

namespace engine {
class Scene;
}

namespace presswork {

PRESSWORK_EVENT_WITH(SceneLoadedEvent, engine::Scene*, Scene)
PRESSWORK_EVENT_WITH(SceneUnloadedEvent, engine::Scene*, Scene)
// Sent just before the SceneLoadedEvent / SceneUnloadedEvent of a scene of the game-scene list.
PRESSWORK_EVENT_WITH(GameSceneLoadedEvent, engine::Scene*, Scene)
PRESSWORK_EVENT_WITH(GameSceneUnloadedEvent, engine::Scene*, Scene)

}  // namespace presswork
