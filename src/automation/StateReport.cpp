/*
 * Builds a single JSON object that describes the running game. FullState creates it and passes it
 * by reference to one reporter after another; each shown here adds its own top-level keys, and
 * FullStateText turns the result into text. The reporters read the live systems and scene objects
 * on every call and keep nothing in between. Some leave their keys out when a system is missing
 * and others write null, false or an empty list, so a reader has to allow for both.
 */
#include "src/automation/StateReport.h"

#include "src/automation/AdvertReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/app/audio/MusicSystem.h"
#include "src/app/audio/SoundSystem.h"
#include "src/app/haptics/VibrationSystem.h"
#include "src/app/input/InputSystem.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/BasePopUp.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/app/windows/WindowSystem.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/IClickable.h"
#include "src/automation/Finger.h"
#include "src/automation/SdkReport.h"
#include "src/automation/OffersReport.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/tutorial/TutorialHandElement.h"
#include "src/progression/TutorialSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/framework/Extentions.h"
#include "src/framework/save/SaveSystem.h"
#include "src/production/factory/FactoryReport.h"
#include "src/town/TownReport.h"
#include "src/automation/WarehouseState.h"

namespace presswork::automation {

void ReportClocksAndScenes(engine::Engine& engine, nlohmann::json& state) {
  const engine::TimeState& t = engine.GetTime();
  nlohmann::json scenes = nlohmann::json::array();
  for (const auto& s : engine.Scenes().LoadedScenes()) scenes.push_back(s->Name());
  // Times are rounded to microseconds so that float steps read as the seconds they sum to.
  auto micro = [](double v) { return std::round(v * 1e6) / 1e6; };
  // A time that has drifted to 0.30000001 becomes 300000.01 millionths, is rounded to 300000 and
  // reads 0.3.
  state["time"] = micro(t.time);
  state["unscaledTime"] = micro(t.unscaledTime);
  state["frame"] = t.frameCount;
  state["timeScale"] = t.timeScale;
  state["scenes"] = std::move(scenes);
  state["dataFolder"] = engine.GetPlatform().PersistentDataPath();
  state["utcNow"] = engine.GetPlatform().UtcNow();
}

void ReportGame(nlohmann::json& state) {
  if (auto* states = Vantor::FindSystem<GameStateSystem>()) {
    // An empty name means the state system runs but has no current state; without the system the
    // key is missing.
    state["gameState"] = states->CurrentGameState() ? states->CurrentGameState()->StateName() : "";
    state["gamesStarted"] = states->GamesStarted();
  }
  // Taps before this is true (the loading screen still covers the level) reach nothing.
  if (auto* input = Vantor::FindSystem<InputSystem>()) state["inputEnabled"] = input->IsEnabled();
  if (auto* save = Vantor::FindSystem<SaveSystem>()) {
    const SaveWriteStatus& s = save->WriteStatus();
    state["save"] = {{"lastWrite", s.lastWrite}, {"lastError", s.lastError}};
  }
  // The settings' three switches as their systems hold them.
  const auto* sound = Vantor::FindSystem<SoundSystem>();
  const auto* music = Vantor::FindSystem<MusicSystem>();
  const auto* vibration = Vantor::FindSystem<VibrationSystem>();
  // All three or none: the section is left out unless every one of these systems exists, so a
  // reader never finds it half filled.
  if (sound && music && vibration)
    state["settings"] = {{"sound", sound->IsSoundEnabled()}, {"music", music->IsMusicEnabled()},
                         {"vibration", vibration->IsVibrationEnabled()}};
}

void ReportWallet(nlohmann::json& state) {
  const auto* wallet = Vantor::FindSystem<CurrencySystem>();
  // Without a wallet the menu upgrades are left out too, even if their own system is running.
  if (!wallet) return;
  nlohmann::json balances = nlohmann::json::object();
  for (const CurrencyBalance& b : CurrencyBalances(*wallet))
    balances[b.name] = {{"key", b.key}, {"real", b.real}, {"visible", b.visible}};
  state["balances"] = std::move(balances);
  state["activeCurrency"] = CurrencyTypeName(wallet->ActiveCurrencyType());
  if (auto* menu = Vantor::FindSystem<MenuUpgradeSystem>()) {
    nlohmann::json upgrades = nlohmann::json::object();
    for (const MenuUpgradeLevel& u : MenuUpgradeLevels(*menu))
      upgrades[u.name] = {{"level", u.level}, {"maximum", u.maximum}};
    state["menuUpgrades"] = std::move(upgrades);
  }
}

void ReportFactory(nlohmann::json& state) {
  // The namespace has to be written out: inside automation the plain name finds the reporter being
  // defined here, which takes a JSON argument, and the call would not compile.
  const FactoryReport factory = presswork::ReportFactory();
  // No factory means no `factory` key at all, rather than one full of zeros.
  if (!factory.present) return;
  nlohmann::json bands = nlohmann::json::array();
  for (const BandReport& b : factory.bands)
    bands.push_back({{"working", b.working}, {"sheets", b.sheets}, {"palletSheets", b.palletSheets}, {"pallets", b.pallets}});
  nlohmann::json presses = nlohmann::json::array();
  // Presses nest their print machines, so a machine's place is given by two indexes, its press and
  // its position within that press.
  for (const PressMachineReport& p : factory.pressMachines) {
    nlohmann::json prints = nlohmann::json::array();
    for (const PrintMachineReport& m : p.printMachines)
      prints.push_back({{"state", m.state}, {"level", m.level}, {"printValue", m.printValue}});
    presses.push_back({{"unlocked", p.unlocked}, {"level", p.level}, {"frequency", p.frequency}, {"printMachines", prints}});
  }
  state["factory"] = {{"bandCount", factory.bandCount}, {"spawnValue", factory.spawnValue},
                      {"tickSeconds", factory.tickSeconds}, {"bands", bands}, {"pressMachines", presses}};
}

void ReportTown(nlohmann::json& state) {
  const TownReport town = presswork::ReportTown();
  // These two are written even without a town, so `town` being false tells the reader why the
  // other keys are missing.
  nlohmann::json meta = {{"metaIndex", town.metaIndex}, {"town", town.present}};
  if (town.present) {
    nlohmann::json buildings = nlohmann::json::array();
    for (const TownBuildingReport& b : town.buildings) {
      nlohmann::json r = {{"id", b.id}, {"state", b.state}, {"secondsLeft", b.secondsLeft}};
      // Left out unless the building is earning, which keeps "no income to show" apart from an
      // income of zero.
      if (b.earning) r["income"] = b.income;
      buildings.push_back(std::move(r));
    }
    meta["look"] = town.look;
    meta["workerArea"] = town.workerArea;
    meta["buildings"] = std::move(buildings);
    meta["workers"] = {{"available", town.workersAvailable}, {"busy", town.workersBusy}};
    meta["agents"] = town.agentsActive;
    nlohmann::json commands = nlohmann::json::object();
    for (const auto& [name, count] : town.commands) commands[name] = count;
    meta["agentCommands"] = std::move(commands);
  }
  // Outside the town check: the warehouse state is added whether or not the town is present.
  automation::AddWarehouseState(meta);
  state["meta"] = std::move(meta);
}

void ReportWindows(nlohmann::json& state) {
  nlohmann::json windows = nlohmann::json::array();
  nlohmann::json popups = nlohmann::json::array();
  // Without the window system both lists are still written, as empty arrays.
  if (auto* system = Vantor::FindSystem<WindowSystem>())
    for (const auto& ref : system->Windows()) {
      const BaseWindow* w = ref.Get();
      // A registered reference may no longer lead to a window, hence the null test before the
      // visibility one.
      if (!w || !w->IsVisible()) continue;
      // The class alone picks the list: whatever derives from BasePopUp goes to `popups` and the
      // rest to `windows`, so one window is not listed in both.
      const std::string name = StringExtentions::GetLastType(GameClassName(w->ClassName()));
      (dynamic_cast<const BasePopUp*>(w) ? popups : windows).push_back(name);
    }
  state["windows"] = std::move(windows);
  state["popups"] = std::move(popups);
  if (auto* popUpSystem = Vantor::FindSystem<PopUpSystem>()) state["isActivePopUp"] = popUpSystem->IsActivePopUp();
}

namespace {

// Null stands for an object without a screen rectangle, so it cannot be mistaken for an empty one
// at the origin.
nlohmann::json RectJson(const std::optional<engine::Rect>& rect) {
  if (!rect) return nullptr;
  return {rect->x, rect->y, rect->width, rect->height};
}

// Overlap is enough, and touching an edge counts: on a screen 1080 wide, a rectangle that starts
// at x = 1080 still passes. It says nothing about whether something covers the object.
bool OnScreen(const std::optional<engine::Rect>& rect) {
  if (!rect) return false;
  const auto w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  return rect->XMax() >= 0 && rect->YMax() >= 0 && rect->XMin() <= w && rect->YMin() <= h;
}

}  // namespace

void ReportInterface(nlohmann::json& state) {
  nlohmann::json texts = nlohmann::json::object();
  nlohmann::json buttons = nlohmann::json::object();
  engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
    const auto* text = o.GetComponent<engine::Text>();
    const auto* button = o.GetComponent<engine::Button>();
    const bool textShown = text && text->IsActiveAndEnabled();
    const bool buttonShown = button && button->IsActiveAndEnabled();
    // A shown button wins: an object that has one and is also IClickable is reported as a button,
    // with `world` false.
    const bool clickable = !buttonShown && o.GetComponent<IClickable>() != nullptr;
    if (!textShown && !buttonShown && !clickable) return false;
    // Faded out counts as hidden: windows that disappear without deactivating stay active.
    if ((textShown || buttonShown) && engine::CanvasGroup::EffectiveAlpha(o) <= 0) return false;
    const std::string path = PathOf(o);
    if (textShown) texts[o.Name()] = texts[path] = text->PlainText();
    if (buttonShown || clickable) {
      const std::optional<engine::Rect> rect = ScreenRectOf(o);
      // A world clickable has no button to ask, so it is given as interactable.
      nlohmann::json entry{{"interactable", buttonShown ? button->Interactable() : true},
                           {"rect", RectJson(rect)},
                           {"onScreen", OnScreen(rect)},
                           {"world", clickable}};
      // The short name carries only `interactable`. It is written before the path so that, if an
      // object's path is just its name, the full entry replaces the short one.
      if (buttonShown) buttons[o.Name()] = {{"interactable", button->Interactable()}};
      buttons[path] = std::move(entry);
    }
    return false;
  });
  state["texts"] = std::move(texts);
  state["buttons"] = std::move(buttons);
}

void ReportCamera(nlohmann::json& state) {
  nlohmann::json camera = nullptr;
  if (const engine::Camera* main = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag)) {
    const engine::Vector3 p = main->GetTransform().Position();
    // The lock is reported only when a target exists and forbids movement; with no target in the
    // scene `inputLocked` is false.
    const LevelCameraTarget* target = engine::FindObjectOfType<LevelCameraTarget>();
    camera = {{"position", {p.x, p.y, p.z}},
              {"fieldOfView", main->FieldOfView()},
              {"inputLocked", target && !target->AllowMovement()}};
  }
  state["camera"] = std::move(camera);
  // Two numbers in braces become a JSON array, here [width, height].
  state["screen"] = {engine::Screen::Width(), engine::Screen::Height()};
}

void ReportTutorial(nlohmann::json& state) {
  const auto* tutorial = Vantor::FindSystem<brimlow::TutorialSystem>();
  if (!tutorial) return;
  // The order matters, because the first step whose flag is false becomes the next one. The flags
  // are read as "done", whatever the getters' names suggest.
  const std::pair<const char*, bool> steps[] = {
      {"PressMachine", tutorial->ShowPressMachineTutorial()}, {"PrintMachine", tutorial->ShowPrintMachineTutorial()},
      {"Band", tutorial->ShowBandTutorial()},                 {"Warehouse", tutorial->ShowWarehouseTutorial()},
      {"Build", tutorial->ShowBuildTutorial()}};
  nlohmann::json completed = nlohmann::json::array();
  const char* next = nullptr;
  // With PressMachine and Band done but PrintMachine not, `completed` lists the first two and the
  // next step is PrintMachine: a later finished step does not move it on.
  for (const auto& [name, done] : steps) {
    if (done) completed.push_back(name);
    else if (!next) next = name;
  }
  const TutorialHandElement* hand = engine::FindObjectOfType<TutorialHandElement>();
  // A hidden hand counts as no target, and the fields about the current step then keep their
  // defaults.
  const engine::Transform* target = hand && hand->IsHandShown() ? hand->Target() : nullptr;
  // Every key is set up front, so a reader finds them all even while no hand points; only
  // `completed` is already final here.
  nlohmann::json report{{"active", nullptr}, {"step", nullptr}, {"target", nullptr}, {"targetAt", nullptr},
                        {"targetOnScreen", false},
                        {"completed", std::move(completed)}};
  if (target) {
    report["active"] = tutorial->GetCompletedMoneyTutorial() ? "Meta" : "MoneyLine";
    report["step"] = next ? nlohmann::json(next) : nlohmann::json(nullptr);
    report["target"] = PathOf(target->GetSceneObject());
    // Asks for a real touch point instead of comparing rectangles, so a target inside the screen
    // can still give false.
    report["targetOnScreen"] = TouchPointOf(target->GetSceneObject(), "", nullptr).has_value();
    // Where the hand shows: some targets are bare points beside the button they stand for.
    if (const engine::Camera* main = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag)) {
      const engine::Vector3 p = main->WorldToScreenPoint(target->Position());
      // A point behind the camera has no useful screen position, so `targetAt` then stays null.
      if (p.z > 0) report["targetAt"] = {p.x, p.y};
    }
  }
  state["tutorial"] = std::move(report);
}

// Runs the reporters one after another without advancing a frame itself, so the sections describe
// the same moment of the game.
nlohmann::json FullState(engine::Engine& engine) {
  nlohmann::json state{{"ok", true}};
  ReportClocksAndScenes(engine, state);
  ReportGame(state);
  ReportWallet(state);
  ReportFactory(state);
  ReportTown(state);
  ReportWindows(state);
  ReportInterface(state);
  ReportCamera(state);
  ReportTutorial(state);
  ReportSdk(state);
  ReportInvestorAndMarketplace(state);
  ReportAdverts(state);
  return state;
}

// The strings in the state must be valid UTF-8, because dump throws on others with its default
// settings.
std::string FullStateText(engine::Engine& engine) { return FullState(engine).dump(); }

}  // namespace presswork::automation
