/*
 * Assembles the game's scenes. GameBuildList pairs four scene paths with build functions: the SDK
 * bootstrap, the start-up scene with the registry and the systems, the game scene with the level
 * and the factory floor, and the input scene with the cameras. The authored data enters through
 * the start-up and game builders. The game scene takes its machine and currency tables from the
 * systems, not from that data, so it relies on the start-up scene having been built before it.
 */
#include "src/game/StartupScene.h"

#include "src/game/Registry.h"
#include "src/game/SdkPackages.h"

#include "src/game/AdvertGameLinks.h"
#include "src/game/RevenuePackageHost.h"

#include "src/app/handtutorial/HandTutorialTemplates.h"
#include "src/app/handtutorial/TutorialSystem.h"
#include "src/display/OfflineEarningPanel.h"
#include "src/display/OfflineEarningPopUp.h"
#include "src/meta/MetaTemplates.h"
#include "src/offers/investor/InvestorTemplates.h"
#include "src/offers/marketplace/MarketplaceTemplates.h"
#include "src/offers/OfferPopUps.h"
#include "src/progression/menu/MenuUpgradeMenuTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "src/app/AppSystem.h"
#include "src/app/audio/GameSounds.h"
#include "src/app/audio/LevelMusic.h"
#include "src/app/audio/MusicSystem.h"
#include "src/app/audio/SoundSystem.h"
#include "src/app/feedback/FeedbackSystem.h"
#include "src/app/feedback/TextAndEmojiFeedback.h"
#include "src/app/feedback/TimeScaleSystem.h"
#include "src/app/haptics/VibrationSystem.h"
#include "src/app/settings/SettingsTemplates.h"
#include "src/display/HapticManager.h"
#include "src/display/RateUsHandler.h"
#include "src/display/RateUsPopUp.h"
#include "src/display/SkipTicketConsumedFeedback.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputScene.h"
#include "src/app/input/InputSystem.h"
#include "src/app/levels/LevelSystem.h"
#include "src/app/scenes/SceneSystem.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/app/windows/WindowSystem.h"
#include "src/game/WindowTemplates.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/economy/TimeSystem.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineSystem.h"
#include "src/production/factory/FactoryTemplate.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/MetaChangeCurtain.h"
#include "src/progression/MetaChangeLoadingWindowTemplate.h"
#include "src/framework/save/SaveSystem.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

// These paths are used twice, in the build list and in the lists given to SceneSystem. The shared
// constants keep both sides equal; a path that differed would name a scene that the build list
// does not have.
constexpr const char* kGameScene = "Scenes/Game.scene";
constexpr const char* kInputScene = "Scenes/Input.scene";

// Building this scene also declares the SDK packages, so it is meant to be built once in a run.
void BuildBootstrap(engine::Scene& scene) { BuildSdkBootstrap(scene); }

}  // namespace

// Starts from the framework's own windows and adds the one shown for a meta change, so a further
// game window belongs in this list.
std::vector<WindowTemplate> GameWindowTemplates() {
  std::vector<WindowTemplate> windowTemplates = FrameworkWindowTemplates();
  windowTemplates.push_back(MetaChangeLoadingWindowTemplate());
  return windowTemplates;
}

// Adds the systems that carry the player's progress to an object the caller supplies. The data is
// split here, each part going to the system that works with it.
void AddGameStateSystems(engine::SceneObject& systems, const GameData& data) {
  AddCurrencySystem(systems, data.economy);
  systems.AddComponent<MetaChangeCurtain>();
  AddMenuUpgradeSystem(systems, data.menuUpgrades);
  AddMachineSystem(systems, data.machines);
  // Dereferenced without a check, so the economy data must have its common data set before this is
  // called.
  AddBandSystem(systems, *data.economy.commonData);
  // Not the same class as vantor_tutorial::TutorialSystem, which BuildStartup adds later. The
  // registry is keyed by the concrete class, so the shared short name does not make them collide.
  systems.AddComponent<brimlow::TutorialSystem>();
  systems.AddComponent<TimeSystem>();
  systems.AddComponent<OfflineEarningSystem>();
}

namespace {

// Sound, music, haptics, feedback items and slow motion, with the game's own synthesised sounds.
void AddSensorySystems(engine::SceneObject& systems) {
  // The sound and music lists are passed in at creation, so these two systems do not have to look
  // them up.
  systems.AddComponent<SoundSystem>(GameUiSounds());
  systems.AddComponent<MusicSystem>(GameMusicList());
  systems.AddComponent<VibrationSystem>();
  systems.AddComponent<TimeScaleSystem>();
  systems.AddComponent<FeedbackSystem>(
      std::vector<WindowTemplate>{SkipTicketConsumedFeedback::Template(), TextFeedbackTemplate(), EmojiFeedbackTemplate()});
  systems.AddComponent<HapticManager>();
  systems.AddComponent<LevelMusic>(MusicType::Music1);
}

// Fills the start-up scene: the registry, one "Systems" object that holds most of the systems, and
// a separate object for the levels. Templates are handed over as finished lists when the window
// and pop-up systems are made.
void BuildStartup(engine::Scene& scene, const GameData& data) {
  // Comes before the systems because a request for Vantor::Instance() with no registry in the
  // scene would create another one, whose print value multiplier would be the default 1 and not
  // the remote value.
  AddRegistry(scene);
  engine::SceneObject& systems = engine::SceneObject::CreateIn(scene, "Systems");
  systems.AddComponent<AppSystem>(data.appSettings);
  systems.AddComponent<SaveSystem>();
  systems.AddComponent<GameStateSystem>();
  engine::SceneObject& levels = engine::SceneObject::CreateIn(scene, "LevelSystem");
  // The pointer is passed, not a copy of the list, so building this scene again would hand over
  // the same AllLevels object.
  levels.AddComponent<LevelSystem>(data.allLevels);
  engine::SceneObject::Create("LevelControllers", &levels.GetTransform()).AddComponent<DefaultLevelController>();
  systems.AddComponent<RemoteConfigurationSystem>();
  systems.AddComponent<FrameworkSystem>();
  systems.AddComponent<AdvertGameLinks>();
  // STAND-IN for the SDK core: the revenue package, made and initialised here until the core
  // declares it with the other packages.
  if (data.adverts) AddRevenuePackageHost(scene);
  systems.AddComponent<WindowSystem>(GameWindowTemplates());
  AddGameStateSystems(systems, data);
  systems.AddComponent<vantor_tutorial::TutorialSystem>(HandTutorialTemplates());
  // The list is completed before PopUpSystem takes it by move, so a new pop-up has to be added
  // above that call. The store address goes to two of them, in the settings links and on its own
  // for the rating pop-up.
  std::vector<WindowTemplate> popUps = MenuUpgradePopUpTemplates();
  popUps.push_back(OfflineEarningPopUpTemplate());
  popUps.push_back(MarketplacePopUpTemplate());
  popUps.push_back(SettingsPopUpTemplate(data.links));
  popUps.push_back(RateUsPopUpTemplate(data.links.storeUrl));
  for (WindowTemplate& t : OfferPopUpTemplates()) popUps.push_back(std::move(t));
  systems.AddComponent<PopUpSystem>(std::move(popUps));
  systems.AddComponent<OfflineEarningPanel>();
  systems.AddComponent<CameraSystem>();
  systems.AddComponent<InputSystem>();
  AddSensorySystems(systems);
  systems.AddComponent<RateUsHandler>();
  systems.AddComponent<SceneSystem>(std::vector<SceneReference>{{kInputScene}}, std::vector<SceneReference>{{kGameScene}});
  // The main canvas and the opening loading screen are there from the first frame.
  BuildMainCanvasScene(scene);
}

// Builds what belongs to the level itself. The town is optional and is left out when the data has
// none, while the investor is added either way.
void BuildGame(engine::Scene& scene, const GameData& data) {
  engine::SceneObject::CreateIn(scene, "Level").AddComponent<LevelSpawnManager>();
  // The meta layer beside the floor: the living town, or the warehouse of older saves.
  if (data.towns) AddMetaSystem(scene, data.towns);
  AddInvestor(scene);
  // The floor reads its tables from the systems, which own them for the whole run.
  MachineSystem* machines = Vantor::GetSystem<MachineSystem>();
  CurrencySystem* currencies = Vantor::GetSystem<CurrencySystem>();
  // The factory receives the addresses of both tables, so the two systems must outlive the floor.
  // If either is missing, no "World" object is made and the scene has no floor.
  if (machines && currencies)
    BuildFactory({&machines->Data(), &currencies->SizeData(), data.camera}, &engine::SceneObject::CreateIn(scene, "World").GetTransform());
}

}  // namespace

// The two lambdas capture GameData by value because they run after this call has returned, when
// the caller's object may be gone. The copies still share the level list, the towns and the camera
// tuning through their shared pointers.
std::vector<engine::SceneDefinition> GameBuildList(const GameData& data) {
  // The bootstrap comes first because it is build index 0, the scene that leads to the start-up
  // scene. Its builder is a plain function, as it needs none of the authored data.
  return {{"Scenes/Bootstrap.scene", BuildBootstrap},
          {"Scenes/Startup.scene", [data](engine::Scene& scene) { BuildStartup(scene, data); }},
          {kGameScene, [data](engine::Scene& scene) { BuildGame(scene, data); }},
          {kInputScene, [](engine::Scene& s) {
             AddCameras(s);
             BuildInputScene(s);
           }}};
}

}  // namespace presswork
