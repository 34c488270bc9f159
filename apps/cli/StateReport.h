#pragma once
// The `state` reply: what a test or a bot needs to see of the running game. Fields are only
// ever added (docs/automation.md).

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace presswork::cli {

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

}  // namespace presswork::cli
