/*
 * Builds a JSON snapshot of the running game and turns object paths into points to tap. FullState
 * creates one object and hands it to the section writers in turn; they share nothing else, and
 * each adds its own top-level keys, so a new section must pick unused ones. A writer whose system
 * is not found leaves that system's keys out. The snapshot only reads the game, whereas
 * ScreenPointOf may move the camera before it answers.
 */
#include "src/automation/StateReport.h"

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
#include "src/app/input/InputSystem.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/BasePopUp.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/app/windows/WindowSystem.h"
#include "src/camera/CameraScroll.h"
#include "src/economy/CurrencySystem.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/framework/Extentions.h"
#include "src/production/factory/FactoryReport.h"
#include "src/town/TownReport.h"

namespace presswork::automation {

void ReportClocksAndScenes(engine::Engine& engine, nlohmann::json& state) {
  const engine::TimeState& t = engine.GetTime();
  nlohmann::json scenes = nlohmann::json::array();
  for (const auto& s : engine.Scenes().LoadedScenes()) scenes.push_back(s->Name());
  // Times are rounded to microseconds so that float steps read as the seconds they sum to.
  auto micro = [](double v) { return std::round(v * 1e6) / 1e6; };
  // A clock that has drifted to 0.30000001 is written as 0.3: scaled to 300000.01, rounded to
  // 300000 and scaled back.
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
    // An empty name means the state system exists but has entered no state; a missing key means
    // there is no state system.
    state["gameState"] = states->CurrentGameState() ? states->CurrentGameState()->StateName() : "";
    state["gamesStarted"] = states->GamesStarted();
  }
  // Taps before this is true (the loading screen still covers the level) reach nothing.
  if (auto* input = Vantor::FindSystem<InputSystem>()) state["inputEnabled"] = input->IsEnabled();
}

void ReportWallet(nlohmann::json& state) {
  const auto* wallet = Vantor::FindSystem<CurrencySystem>();
  // Leaving here also skips the menu upgrades, so a reader finds `menuUpgrades` only where there
  // is a wallet too.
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
  // The qualifier is needed: inside this namespace the plain name finds the JSON writer itself and
  // hides the function that gathers the data.
  const FactoryReport factory = presswork::ReportFactory();
  // With no factory the key is left out rather than written empty, so readers must test for
  // `factory` before looking inside.
  if (!factory.present) return;
  nlohmann::json bands = nlohmann::json::array();
  for (const BandReport& b : factory.bands)
    bands.push_back({{"working", b.working}, {"sheets", b.sheets}, {"palletSheets", b.palletSheets}, {"pallets", b.pallets}});
  nlohmann::json presses = nlohmann::json::array();
  for (const PressMachineReport& p : factory.pressMachines) {
    // The print machines are nested inside their press machine, so a print machine is addressed by
    // its press's place in the list and then its own.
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
  // Unlike the factory, `meta` is written even with no town: `town` is then false and only the
  // index stands beside it.
  nlohmann::json meta = {{"metaIndex", town.metaIndex}, {"town", town.present}};
  if (town.present) {
    nlohmann::json buildings = nlohmann::json::array();
    for (const TownBuildingReport& b : town.buildings) {
      nlohmann::json r = {{"id", b.id}, {"state", b.state}, {"secondsLeft", b.secondsLeft}};
      // A missing `income` says the building is not earning, which a reader can tell apart from an
      // earning building whose income is 0.
      if (b.earning) r["income"] = b.income;
      buildings.push_back(std::move(r));
    }
    meta["look"] = town.look;
    meta["workerArea"] = town.workerArea;
    meta["buildings"] = std::move(buildings);
    meta["workers"] = {{"available", town.workersAvailable}, {"busy", town.workersBusy}};
    meta["agents"] = town.agentsActive;
    nlohmann::json commands = nlohmann::json::object();
    // Turns the name and count pairs into an object keyed by command name, so a reader can look a
    // command up directly.
    for (const auto& [name, count] : town.commands) commands[name] = count;
    meta["agentCommands"] = std::move(commands);
  }
  state["meta"] = std::move(meta);
}

void ReportWindows(nlohmann::json& state) {
  nlohmann::json windows = nlohmann::json::array();
  nlohmann::json popups = nlohmann::json::array();
  if (auto* system = Vantor::FindSystem<WindowSystem>())
    for (const auto& ref : system->Windows()) {
      const BaseWindow* w = ref.Get();
      // The reference may no longer lead to a window, so null is tested before visibility.
      if (!w || !w->IsVisible()) continue;
      // The cast below puts a window in exactly one list: anything derived from BasePopUp goes to
      // `popups` and does not appear in `windows`.
      const std::string name = StringExtentions::GetLastType(GameClassName(w->ClassName()));
      (dynamic_cast<const BasePopUp*>(w) ? popups : windows).push_back(name);
    }
  state["windows"] = std::move(windows);
  state["popups"] = std::move(popups);
  if (auto* popUpSystem = Vantor::FindSystem<PopUpSystem>()) state["isActivePopUp"] = popUpSystem->IsActivePopUp();
}

void ReportInterface(nlohmann::json& state) {
  nlohmann::json texts = nlohmann::json::object();
  nlohmann::json buttons = nlohmann::json::object();
  engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
    // Faded out counts as hidden: windows that disappear without deactivating stay active.
    const auto* text = o.GetComponent<engine::Text>();
    const auto* button = o.GetComponent<engine::Button>();
    const bool textShown = text && text->IsActiveAndEnabled();
    const bool buttonShown = button && button->IsActiveAndEnabled();
    // Only an effective alpha of 0 or less hides an object; one halfway through a fade, at 0.5
    // say, is still reported. An object needs just one of the two components shown to pass.
    if ((!textShown && !buttonShown) || engine::CanvasGroup::EffectiveAlpha(o) <= 0) return false;
    // Object names are the keys, so when two shown texts share a name the one visited later
    // replaces the earlier. Buttons behave the same way. An object carrying both components
    // appears in both maps.
    if (textShown) texts[o.Name()] = text->PlainText();
    if (buttonShown) buttons[o.Name()] = {{"interactable", button->Interactable()}};
    return false;
  });
  state["texts"] = std::move(texts);
  state["buttons"] = std::move(buttons);
}

nlohmann::json FullState(engine::Engine& engine) {
  nlohmann::json state{{"ok", true}};
  ReportClocksAndScenes(engine, state);
  ReportGame(state);
  ReportWallet(state);
  ReportFactory(state);
  ReportTown(state);
  ReportWindows(state);
  ReportInterface(state);
  return state;
}

// Names and texts must be valid UTF-8, because `dump` with its default settings throws on anything
// else.
std::string FullStateText(engine::Engine& engine) { return FullState(engine).dump(); }

// "Press0Unlock/UpgradeWorldUIButton": an active object, then its children by name.
namespace {

// Walks the path one name at a time and gives null as soon as a step fails. In
// "Press0Unlock/UpgradeWorldUIButton" the first slash is at 12, so the root name is characters 0
// to 11 and the child name starts at 13. No further slash is found, which makes this the last
// step.
engine::SceneObject* FindByPath(std::string_view path) {
  size_t slash = path.find('/');
  engine::SceneObject* object = engine::FindSceneObject(path.substr(0, slash));
  while (object && slash != std::string_view::npos) {
    const size_t start = slash + 1;
    slash = path.find('/', start);
    // On the last name `slash` is npos, so the length is a huge number; `substr` cuts it to what
    // remains of the path. The same rule makes a path without a slash one whole root name above.
    engine::Transform* child = object->GetTransform().Find(path.substr(start, slash - start));
    // An inactive child ends the walk with null, even if the names after it exist, so a caller
    // cannot get a point for something that is switched off.
    object = child && child->GetSceneObject().ActiveInHierarchy() ? &child->GetSceneObject() : nullptr;
  }
  return object;
}

}  // namespace

// `error` may be null, and it is written only on failure, so a caller should look at the returned
// optional and not at whether the string is empty.
std::optional<engine::Vector2> ScreenPointOf(std::string_view objectPath, std::string* error) {
  engine::SceneObject* object = FindByPath(objectPath);
  if (!object) {
    if (error) *error = "no active object named '" + std::string(objectPath) + "'";
    return std::nullopt;
  }
  // Interface elements are found by their rectangle; world objects (world-space canvases
  // included) through the main camera.
  const engine::Canvas* canvas = engine::Canvas::Nearest(*object);
  // A rectangle under a world-space canvas falls through to the camera below. One with no canvas
  // above it still answers with its own centre.
  if (auto* rect = object->GetComponent<engine::RectTransform>();
      rect && !(canvas && canvas->GetRenderMode() == engine::RenderMode::WorldSpace))
    return rect->ScreenRect().Center();
  engine::Camera* camera = engine::Camera::FindWithTag("MAINCamera");
  // The tagged camera is preferred; the engine's main camera serves only when no object carries
  // the tag.
  if (!camera) camera = engine::Camera::Main();
  if (!camera) {
    if (error) *error = "no main camera to see '" + std::string(objectPath) + "'";
    return std::nullopt;
  }
  // A player drags an object on screen before tapping it.
  ScrollIntoView(object->GetTransform().Position());
  // Projected only after the scroll, which may have moved the camera: a point taken earlier would
  // lie where the object used to appear.
  const engine::Vector3 p = camera->WorldToScreenPoint(object->GetTransform().Position());
  return engine::Vector2{p.x, p.y};
}

}  // namespace presswork::automation
