/*
 * Picks the data folder path from the command line first and the environment second, then creates
 * and probes it as a separate step. Resolve touches no files and reports the deciding source or an
 * error; Prepare takes the chosen path and does the disk work.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>

#include "engine/storage/FileIO.h"

namespace engine {
namespace {
constexpr std::string_view kOption = "--data-dir";

// Folds an absent lookup function, an unset variable and an empty one into nullopt, so Resolve can
// fall through to its next source.
std::optional<std::string> NonEmpty(const DataFolder::EnvLookup& env, std::string_view name) {
  if (!env) return std::nullopt;
  auto value = env(name);
  if (value && value->empty()) return std::nullopt;
  return value;
}

std::string Join(std::string base, std::string_view tail) {
  // Adds a slash just where one is lacking: "/" and "a" give "/a", not "//a".
  if (base.empty() || base.back() != '/') base += '/';
  base += tail;
  return base;
}
}  // namespace

DataFolderChoice DataFolder::Resolve(int argc, const char* const* argv, const EnvLookup& env) {
  std::optional<std::string> fromArgs;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] ? argv[i] : "";
    if (arg == kOption) {
      if (i + 1 >= argc) return {{}, std::string(kOption), "--data-dir needs a path"};
      fromArgs = argv[++i];
    } else if (arg.size() > kOption.size() && arg.substr(0, kOption.size()) == kOption &&
               arg[kOption.size()] == '=') {
      fromArgs = std::string(arg.substr(kOption.size() + 1));
    } else {
      continue;
    }
    // Checked per occurrence, so an empty path is an error even when a later option gives a good
    // one.
    if (fromArgs->empty()) return {{}, std::string(kOption), "--data-dir needs a path"};
  }
  if (fromArgs) return {*fromArgs, std::string(kOption), {}};

  if (auto dir = NonEmpty(env, "PRESSWORK_DATA_DIR")) return {*dir, "PRESSWORK_DATA_DIR", {}};
  // front() is valid because NonEmpty never returns an empty string.
  if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && xdg->front() == '/')
    return {Join(*xdg, kFolderName), "XDG_DATA_HOME", {}};
  if (auto home = NonEmpty(env, "HOME")) return {Join(Join(*home, ".local/share"), kFolderName), "HOME", {}};
  return {{}, {}, "no data folder: HOME is not set; pass --data-dir <path> or set PRESSWORK_DATA_DIR"};
}

DataFolder::EnvLookup DataFolder::ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::string> DataFolder::Prepare(const std::string& path) {
  std::string reason;
  if (!CreateDirectories(path, &reason) || !IsWritableDirectory(path, &reason))
    return "data folder unusable: " + reason;
  return std::nullopt;
}

}  // namespace engine
