#pragma once
// --remote-config FILE: the game's remote configuration values come from a JSON file, a flat
// object of key -> bool, number or string, in place of a fetch from a service.

#include <optional>
#include <string>

namespace presswork::cli {

// Installs the values of the file as the remote configuration source of the running engine.
// Call it after the engine is made and before the game's systems start, since markers take
// their values when they are made. A bad file is logged and leaves no remote values (every
// marker keeps its default); the answer is then the reason, naming the file.
std::optional<std::string> InstallRemoteConfigFile(const std::string& path);

}  // namespace presswork::cli
