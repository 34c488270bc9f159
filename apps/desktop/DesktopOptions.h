#pragma once
// Command-line options of the windowed client.

#include <optional>
#include <string>

#include "src/game/GameData.h"

namespace presswork::desktop {

struct DesktopOptions {
  int width = 540;   // window size in screen coordinates, portrait like a phone
  int height = 960;
  bool headless = false;        // --headless: run presswork-cli with the other arguments instead
  std::string screenshot;       // --screenshot <file>: a PNG of the last frame before quitting
  double quitAfter = 0;         // --quit-after <seconds>: leave after this much real time (0: never)
  bool fullFactory = false;     // --full-factory: open every band and machine (for looks and timing)
  bool automation = false;      // --automation: commands on stdin, JSON replies on stdout
  bool batterySaver = false;    // --battery-saver: at most 30 frames a second for this run
  std::string frameLog;         // --frame-log <file>: one line of timings per frame
  std::string analyticsUrl;     // --analytics-url <http://...>: upload the analytics records there
  bool help = false;
  std::string dataRoot = presswork::DefaultDataRoot();  // --data-root
};

// Parses argv; --data-dir and its value are left to the data folder's own resolution.
std::optional<std::string> ParseDesktopOptions(int argc, char** argv, DesktopOptions& out);
const char* DesktopUsage();

}  // namespace presswork::desktop
