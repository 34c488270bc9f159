#pragma once
// The publishing SDK as the game starts it: the packages it declares, in the order they start,
// and the bootstrap scene with the SDK's object.

namespace engine {
class Scene;
}

namespace presswork {

// Declares the SDK's packages in their order: attribution (analytics, remote configuration,
// consent), then the version gate.
void DeclareSdkPackages();

// Build index 0: declares the packages and makes the SDK's object, which starts them and then
// loads the start-up scene.
void BuildSdkBootstrap(engine::Scene& scene);

}  // namespace presswork
