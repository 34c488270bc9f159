#pragma once
// The authored data of the application shell, read from data/ and checked once at start. A bad
// file is reported with its path, the field and the reason; the game does not start on it.

#include <memory>
#include <optional>
#include <string>

#include "src/app/AppSettings.h"
#include "src/app/levels/LevelData.h"
#include "src/app/settings/SettingsLinks.h"
#include "src/camera/CameraDataAsset.h"
#include "src/economy/EconomyData.h"
#include "src/production/MachineData.h"
#include "src/town/TownData.h"
#include "src/progression/MenuUpgradeTables.h"

namespace presswork {

struct GameData {
  AppSettings appSettings;
  std::shared_ptr<AllLevels> allLevels;
  EconomyData economy;
  MenuUpgradeData menuUpgrades;
  MachineData machines;
  std::shared_ptr<const TownData> towns;  // the living town's four looks
  std::shared_ptr<const CameraDataAsset> camera;  // the level camera's tuning
  SettingsLinks links;  // the privacy policy and the store page
  // The adverts: the local ad service and the revenue package. The player clients turn them on;
  // the automation driver on asking (--adverts, or the bot); tests of other parts play without.
  bool adverts = false;
};

struct GameDataResult {
  std::optional<GameData> data;
  std::string error;  // "<path>: <field>: <reason>", empty on success
};

// Reads "<root>/app/AppSettings.json", "<root>/app/AllLevels.json" and the economy's files.
GameDataResult LoadGameData(const std::string& root);

// The data folder of this source tree, for the desktop driver and tests.
std::string DefaultDataRoot();

}  // namespace presswork
