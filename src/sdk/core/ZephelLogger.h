#pragma once
// The SDK's log lines, each prefixed by the tag of the part that writes it ("#Core#",
// "#Attribution#", ...), so that a log of a whole start can be read by service. All of them are
// ordinary lines, the error tag's too: the SDK's own failures never stop the game.

#include <string_view>
#include <utility>
#include <vector>

namespace presswork {

struct ZephelLogger {
  static void Revenue(std::string_view log);
  static void Core(std::string_view log);
  static void Inform(std::string_view log);
  static void Warning(std::string_view log);
  static void Error(std::string_view log);
  static void Attribution(std::string_view log);
  static void RemoteConfig(std::string_view log);
  static void Advertisement(std::string_view log);
  // The header, then one line per pair written as name, ":  ", value.
  static void Advertisement(std::string_view header,
                            const std::vector<std::pair<std::string_view, std::string_view>>& parameters);
};

}  // namespace presswork
