/*
 * Fills a CliOptions from the argument vector in one pass, and holds the help text. Each argument
 * is matched by exact name or by prefix, its value is parsed and range-checked, and only then
 * stored. The first bad argument ends the pass with a message, leaving in out whatever earlier
 * arguments had set. main prints that message and stops, or goes on to resolve the data folder and
 * load the game data into the same struct.
 */
#include "CliOptions.h"

#include <cmath>
#include <string_view>

#include "../common/ClientAnalytics.h"
#include "../common/OptionValue.h"
#include "CommandParsing.h"

namespace presswork::cli {

// main writes this with fputs, which adds no newline, so the text has to end with its own.
const char* CliUsage() {
  return "usage: presswork-cli [--data-dir <path>] [--step <seconds>] [--size <width>x<height>] [--remote-config <file>]\n"
         "                     [--data-root <path>] [--debug] [--import-save <file>] [--adverts]\n"
         "                     [--analytics-url <http://host:port/path>] [--analytics-stdout]\n"
         "       presswork-cli --export-save <file> [--data-dir <path>]\n"
         "       presswork-cli --bot [--seconds <game seconds>] [--seed <n>] [--size <width>x<height>] [--data-dir <path>]\n"
         "                    [--warehouse]\n"
         "                     [--step <seconds>]\n"
         "Runs Presswork headless, reading one command per line on standard input and\n"
         "answering each with one JSON line on standard output; with --bot it plays by itself\n"
         "and prints one JSON line per event (first touch, purchases, turns, a summary a minute).\n"
         "The screen is 1080x1920 pixels unless --size says otherwise. Analytics records go to\n"
         "analytics.jsonl in the data folder (and with --analytics-stdout to standard output).\n"
         "Commands: advance <seconds> | frames <count> | clock <seconds> | state | pause | resume | quit |\n"
         "          tap <object path> | tap-at <x> <y> | press <x> <y> | move <x> <y> | release <x> <y> |\n"
         "          pan <dx> <dy> | drag <x0> <y0> <x1> <y1> [frames];\n"
         "with --debug also: debug set <key> <value> [int32|int64|float|bool|string] | debug get <key>\n";
}

std::optional<std::string> ParseCliOptions(int argc, char** argv, CliOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // i is captured by reference, so taking a value from the next argument can move the loop past
    // it.
    auto value = [&](std::string_view name) { return apps::OptionValue(argc, argv, i, name); };
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help, so a bad argument later on the line still answers with an
      // error instead of the help.
      out.help = true;
    } else if (arg == "--debug") {
      out.debug = true;
    } else if (arg.starts_with("--step")) {
      // No option name tested by prefix here is the start of another, so the order of these
      // branches doesn't matter. A new name that extends an existing one would have to be tested
      // first.
      const auto v = value("--step");
      const auto step = v ? ParseSeconds(*v) : std::nullopt;
      // Zero must be refused because CliSession::Advance divides by the step.
      if (!step || *step <= 0 || *step > 1) return "--step needs a number of seconds in (0, 1]";
      out.frameStep = *step;
    } else if (arg.starts_with("--remote-config")) {
      const auto v = value("--remote-config");
      if (!v || v->empty()) return "--remote-config needs a file";
      out.remoteConfigFile = std::string(*v);
    } else if (arg.starts_with("--export-save")) {
      const auto v = value("--export-save");
      if (!v || v->empty()) return "--export-save needs a file";
      out.exportSaveFile = std::string(*v);
    } else if (arg.starts_with("--import-save")) {
      const auto v = value("--import-save");
      if (!v || v->empty()) return "--import-save needs a file";
      out.importSaveFile = std::string(*v);
    } else if (arg.starts_with("--data-root")) {
      const auto v = value("--data-root");
      if (!v || v->empty()) return "--data-root needs a path";
      out.dataRoot = std::string(*v);
    } else if (arg.starts_with("--analytics-url")) {
      const auto v = value("--analytics-url");
      if (!v) return "--analytics-url needs an address";
      if (auto error = apps::CheckAnalyticsUrl(*v)) return *error;
      out.analyticsUrl = std::string(*v);
    } else if (arg == "--analytics-stdout") {
      out.analyticsStdout = true;
    } else if (arg == "--bot") {
      out.bot = true;
    } else if (arg == "--adverts") {
      out.adverts = true;
    } else if (arg == "--warehouse") {
      out.botWarehouse = true;
    } else if (arg.starts_with("--seconds")) {
      const auto v = value("--seconds");
      const auto seconds = v ? ParseSeconds(*v) : std::nullopt;
      // 7 * 24 * 3600 is 604800, the same week that limits one advance command.
      if (!seconds || *seconds <= 0 || *seconds > 7 * 24 * 3600) return "--seconds needs game seconds in (0, 604800]";
      out.botSeconds = *seconds;
    } else if (arg.starts_with("--seed")) {
      const auto v = value("--seed");
      const auto seed = v ? ParseInteger(*v) : std::nullopt;
      // The seed is parsed as 64 bits so the range can be checked before narrowing; 4294967296
      // would otherwise become 0 in the cast.
      if (!seed || *seed < 0 || *seed > 0xFFFFFFFFll) return "--seed needs a whole number from 0 to 4294967295";
      out.botSeed = static_cast<uint32_t>(*seed);
    } else if (arg.starts_with("--size")) {
      const auto v = value("--size");
      const auto size = v ? apps::ParseScreenSize(*v) : std::nullopt;
      if (!size) return "--size needs <width>x<height> in pixels";
      out.screenWidth = size->width;
      out.screenHeight = size->height;
    } else if (arg.starts_with("--data-dir")) {
      // Only the presence of the value is checked and nothing is stored: main hands the same argv
      // to DataFolder::Resolve, which picks the folder.
      if (!value("--data-dir")) return "--data-dir needs a path";
    } else {
      return "unknown argument '" + std::string(arg) + "' (see --help)";
    }
  }
  // No value means success; a returned string is the error.
  return std::nullopt;
}

}  // namespace presswork::cli
