#pragma once
// The automation state: what a test or a bot needs to see of the running game, as the driver's
// `state` reply and the clients' state export give it. Fields are only ever added
// (docs/automation.md).

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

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
// Texts of active text elements and buttons' interactable switches, keyed by object name.
void ReportInterface(nlohmann::json& state);
// Every section above in one object, with "ok": true.
nlohmann::json FullState(engine::Engine& engine);
// The same, as compact JSON text.
std::string FullStateText(engine::Engine& engine);

// The screen point of an active object found by path ("Press0Unlock/UpgradeWorldUIButton": an
// object, then its children by name): the centre of a UI element's rectangle, or a world
// object's position seen by the main camera. Null when there is no such object or camera.
std::optional<engine::Vector2> ScreenPointOf(std::string_view objectPath, std::string* error);

}  // namespace presswork::automation
