#pragma once
// Scene notices of the game, sent by the scene system for every engine load and unload.

#include "src/framework/events/CustomEvent.h"

namespace engine {
class Scene;
}

namespace presswork {

#define PRESSWORK_SCENE_EVENT(Name)                  \
  struct Name : CustomEventOf<Name> {                \
    engine::Scene* Scene = nullptr;                  \
    static Name Create(engine::Scene* scene) {       \
      Name e;                                        \
      e.Scene = scene;                               \
      return e;                                      \
    }                                                \
  };

PRESSWORK_SCENE_EVENT(SceneLoadedEvent)
PRESSWORK_SCENE_EVENT(SceneUnloadedEvent)
// Sent just before the SceneLoadedEvent / SceneUnloadedEvent of a scene of the game-scene list.
PRESSWORK_SCENE_EVENT(GameSceneLoadedEvent)
PRESSWORK_SCENE_EVENT(GameSceneUnloadedEvent)

#undef PRESSWORK_SCENE_EVENT

}  // namespace presswork
