#pragma once
// The persistent data folder: where saves and stored preferences live between runs.
//
// Resolution order, first found wins:
//   1. the command line: --data-dir <path> or --data-dir=<path> (the last one given)
//   2. the environment variable PRESSWORK_DATA_DIR
//   3. $XDG_DATA_HOME/Presswork (a relative XDG_DATA_HOME is ignored, as the XDG rules say)
//   4. $HOME/.local/share/Presswork
// Empty variables count as unset. The functions take the arguments and an environment lookup
// instead of reading the process, so every case can be tested without touching the real one.
// The browser build mounts its IndexedDB-backed folder and passes that path on the command line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DataFolderChoice {
  std::string path;    // empty when error is set
  std::string source;  // what decided it: "--data-dir", "PRESSWORK_DATA_DIR", "XDG_DATA_HOME" or "HOME"
  std::string error;   // one line, empty on success
  bool Ok() const { return error.empty(); }
};

class DataFolder {
 public:
  using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

  static constexpr std::string_view kFolderName = "Presswork";

  // argv as main receives it: argv[0] is the program and is skipped. Other arguments are
  // ignored, so the caller may parse the rest itself.
  static DataFolderChoice Resolve(int argc, const char* const* argv, const EnvLookup& env);
  // The process environment, through getenv.
  static EnvLookup ProcessEnvironment();

  // Creates the folder (and its parents) and proves it writable. Answers a one-line error
  // naming the folder and the reason, for the caller to print before exiting.
  static std::optional<std::string> Prepare(const std::string& path);
};

}  // namespace engine
