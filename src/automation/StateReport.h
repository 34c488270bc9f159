#pragma once
// The automation state: what a test or a bot needs to see of the running game, as the driver's
// `state` reply and the clients' state export give it. Fields are only ever added
// (docs/automation.md).

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {
class Engine;
}

namespace presswork::automation {

void ReportClocksAndScenes(engine::Engine& engine, nlohmann::json& state);
void ReportGame(nlohmann::json& state);
// Every wallet currency's real and visible balance, the active currency and the menu upgrades'
// levels.
void ReportWallet(nlohmann::json& state);
// The factory floor: working bands, spawn value, every press and print machine, sheets per band
// and on each lane's pallets.
void ReportFactory(nlohmann::json& state);
// The meta layer: its index and, with the living town, each building's state, time left and
// waiting income, the worker area, workers and the agents out in the town.
void ReportTown(nlohmann::json& state);
// Visible windows and pop-ups by class name, in the order they registered.
void ReportWindows(nlohmann::json& state);
// Texts of active text elements and the buttons, each under its object's name (the first such)
// and under its full path. Under full paths, every button and world clickable also gives its
// screen rectangle ([x, y, width, height], pixels from the bottom-left), whether that shows on the
// screen, and whether it is a world object.
void ReportInterface(nlohmann::json& state);
// The main camera's position and field of view, whether the player's drags move it, and the screen
// size in pixels.
void ReportCamera(nlohmann::json& state);
// The guided session: `active` ("MoneyLine", "Meta" or null while no hand points), `step` (the
// next step not done), `target` (the full path of what the hand points at, or null), `targetAt`
// (where the hand shows, in screen pixels from the bottom-left, or null), `targetOnScreen`
// (whether a finger can touch the target now) and the `completed` steps.
void ReportTutorial(nlohmann::json& state);
// Every section above in one object, with "ok": true.
nlohmann::json FullState(engine::Engine& engine);
// The same, as compact JSON text.
std::string FullStateText(engine::Engine& engine);

}  // namespace presswork::automation
