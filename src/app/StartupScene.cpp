/*
 * Lists the game's two scenes: the first only starts loading the second, which creates one object
 * holding the app and save systems.
 */
#include "src/app/StartupScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "src/app/AppSystem.h"
#include "src/framework/save/SaveSystem.h"

namespace presswork {
namespace {

void BuildBootstrap(engine::Scene&) { engine::Engine::Get().Scenes().LoadSceneAsync(1, engine::LoadSceneMode::Single); }

void BuildStartup(engine::Scene& scene) {
  engine::SceneObject& systems = engine::SceneObject::CreateIn(scene, "Systems");
  systems.AddComponent<AppSystem>();
  systems.AddComponent<SaveSystem>();
}

}  // namespace

// BuildBootstrap loads scene 1 by number, so Startup must stay second here.
std::vector<engine::SceneDefinition> GameBuildList() {
  return {{"Scenes/Bootstrap.scene", BuildBootstrap}, {"Scenes/Startup.scene", BuildStartup}};
}

}  // namespace presswork
