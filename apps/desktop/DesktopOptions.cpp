/*
 * Turns the command line into DesktopOptions in one pass; no result means success, and a string is
 * the error to show. Options that take a value are picked by prefix and then checked by
 * OptionValue, which accepts both "--name=value" and "--name value". Parsing stops at the first
 * error, so out may by then hold the options that came before it.
 */
#include "DesktopOptions.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "../common/ClientAnalytics.h"
#include "../common/OptionValue.h"

namespace presswork::desktop {

const char* DesktopUsage() {
  return "usage: presswork [--data-dir <path>] [--data-root <path>] [--size <width>x<height>]\n"
         "                 [--screenshot <file.png>] [--quit-after <seconds>] [--full-factory]\n"
         "                 [--automation] [--frame-log <file>] [--analytics-url <http://host:port/path>]\n"
         "                 [--battery-saver]\n"
         "       presswork --headless [presswork-cli arguments]\n"
         "Plays Presswork in a window; the mouse is the finger. With --automation, commands on\n"
         "standard input (state, locate <path>, screenshot <file>, quit) are answered by JSON lines.\n"
         "--battery-saver draws at most 30 frames a second, as the saved battery-saver choice does.\n";
}

std::optional<std::string> ParseDesktopOptions(int argc, char** argv, DesktopOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // i is captured by reference: in the two-argument form OptionValue moves it on to the value,
    // and the loop then steps past it.
    auto value = [&](std::string_view name) { return apps::OptionValue(argc, argv, i, name); };
    if (arg == "--headless") {
      out.headless = true;
      return std::nullopt;  // the rest belongs to the headless driver
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on, so a wrong argument after --help is still reported as an error.
      out.help = true;
    } else if (arg == "--full-factory") {
      out.fullFactory = true;
    } else if (arg == "--battery-saver") {
      out.batterySaver = true;
    } else if (arg == "--automation") {
      out.automation = true;
    } else if (arg.starts_with("--frame-log")) {
      // A longer name such as "--frame-logs" also lands here, gets no value and is refused with
      // this message.
      const auto v = value("--frame-log");
      if (!v || v->empty()) return "--frame-log needs a file";
      out.frameLog = std::string(*v);
    } else if (arg.starts_with("--analytics-url")) {
      const auto v = value("--analytics-url");
      if (!v) return "--analytics-url needs an address";
      if (auto error = apps::CheckAnalyticsUrl(*v)) return *error;
      out.analyticsUrl = std::string(*v);
    } else if (arg.starts_with("--screenshot")) {
      const auto v = value("--screenshot");
      if (!v || v->empty()) return "--screenshot needs a file";
      out.screenshot = std::string(*v);
    } else if (arg.starts_with("--quit-after")) {
      const auto v = value("--quit-after");
      char* end = nullptr;
      const std::string s = v ? std::string(*v) : std::string();
      const double seconds = std::strtod(s.c_str(), &end);
      // strtod must use up the whole text, so "5s" is refused; !(seconds > 0) turns away NaN as
      // well as zero and negative numbers.
      if (s.empty() || *end != '\0' || !(seconds > 0)) return "--quit-after needs a positive number of seconds";
      out.quitAfter = seconds;
    } else if (arg.starts_with("--size")) {
      const auto v = value("--size");
      const auto size = v ? apps::ParseScreenSize(*v) : std::nullopt;
      if (!size) return "--size needs <width>x<height> in pixels";
      out.width = size->width;
      out.height = size->height;
    } else if (arg.starts_with("--data-root")) {
      const auto v = value("--data-root");
      if (!v || v->empty()) return "--data-root needs a path";
      out.dataRoot = std::string(*v);
    } else if (arg.starts_with("--data-dir")) {
      // The value is not stored, but asking for it moves i past it; otherwise the path would be
      // met next as an unknown argument.
      if (!value("--data-dir")) return "--data-dir needs a path";
    } else {
      return "unknown argument '" + std::string(arg) + "' (see --help)";
    }
  }
  return std::nullopt;
}

}  // namespace presswork::desktop
