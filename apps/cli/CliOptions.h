#pragma once
// Command-line options of presswork-cli.

#include <cstdint>
#include <optional>
#include <string>

#include "src/game/GameData.h"

namespace presswork::cli {

struct CliOptions {
  double frameStep = 1.0 / 60.0;  // seconds of real time per simulated frame
  bool debug = false;             // enables debug-only commands
  bool bot = false;               // --bot: play by itself instead of reading commands
  bool adverts = false;           // --adverts: the game shows its adverts (the bot's always do)
  double botSeconds = 3600;       // --seconds: game time the bot plays
  uint32_t botSeed = 1;           // --seed
  bool botWarehouse = false;      // --warehouse: the bot plays a save that holds the warehouse
  int screenWidth = 1080;         // --size <width>x<height>: the headless screen, a phone's
  int screenHeight = 1920;
  bool help = false;
  std::string dataFolder;         // resolved and prepared by main
  std::string remoteConfigFile;   // --remote-config: remote values from a JSON file
  std::string exportSaveFile;     // --export-save: write the save there and exit
  std::string importSaveFile;     // --import-save: make that file the save, then run
  std::string analyticsUrl;       // --analytics-url: upload the analytics records there
  bool analyticsStdout = false;   // --analytics-stdout: print each analytics record as a line
  std::string dataRoot = presswork::DefaultDataRoot();  // --data-root: the authored data
  presswork::GameData gameData;   // loaded and checked by main
};

// Parses argv into options; on a bad argument answers the one-line error instead.
// Arguments owned by other parts (--data-dir and its value) are accepted and skipped.
std::optional<std::string> ParseCliOptions(int argc, char** argv, CliOptions& out);

const char* CliUsage();

}  // namespace presswork::cli
