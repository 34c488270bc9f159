#pragma once
// The registry as the game starts it: on its own object in the start-up scene, with the remotely
// tuned values it carries taken from the SDK's remote configuration.

namespace engine {
class Scene;
}

namespace presswork {

class Vantor;

Vantor& AddRegistry(engine::Scene& scene);

}  // namespace presswork
