#pragma once
// The value of a command-line option written "--name=value" or "--name value"; with the second
// form the index moves past the value. None when argv[i] is not that option or has no value.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace presswork::apps {

inline std::optional<std::string_view> OptionValue(int argc, char** argv, int& i, std::string_view name) {
  const std::string_view arg = argv[i];
  if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=')
    return arg.substr(name.size() + 1);
  if (arg == name && i + 1 < argc) return std::string_view(argv[++i]);
  return std::nullopt;
}

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// "<width>x<height>" in pixels, each from 64 to 8192.
inline std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
  ScreenSize size;
  char tail = 0;
  if (std::sscanf(std::string(text).c_str(), "%dx%d%c", &size.width, &size.height, &tail) != 2) return std::nullopt;
  if (size.width < 64 || size.height < 64 || size.width > 8192 || size.height > 8192) return std::nullopt;
  return size;
}

}  // namespace presswork::apps
