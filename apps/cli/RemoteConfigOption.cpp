/*
 * Makes a JSON file the game's source of remote values, even when reading it failed.
 */
#include "RemoteConfigOption.h"

#include <memory>

#include "src/sdk/RemoteConfigSource.h"

namespace presswork::cli {

std::optional<std::string> InstallRemoteConfigFile(const std::string& path) {
  auto source = std::make_unique<JsonFileRemoteConfigSource>(path);
  std::optional<std::string> error;
  // The error is taken before the move below empties source.
  if (!source->Ok()) error = "remote configuration file '" + path + "': " + source->Error();
  RemoteConfigService::Install(std::move(source));
  return error;
}

}  // namespace presswork::cli
