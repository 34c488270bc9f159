#pragma once
// The value of a command-line option written "--name=value" or "--name value"; with the second
// form the index moves past the value. None when argv[i] is not that option or has no value.

#include <optional>
#include <string_view>

namespace presswork::apps {

inline std::optional<std::string_view> OptionValue(int argc, char** argv, int& i, std::string_view name) {
  const std::string_view arg = argv[i];
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
    return arg.substr(name.size() + 1);
  if (arg == name && i + 1 < argc) return std::string_view(argv[++i]);
  return std::nullopt;
}

}  // namespace presswork::apps
