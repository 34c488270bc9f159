/*
 * Strips one leading root namespace, then copies the rest left to right, writing "." for each "::"
 * and keeping a lone ":" as it is.
 */
#include "src/framework/systems/ClassNames.h"

namespace presswork {

std::string GameClassName(std::string_view name) {
  constexpr std::string_view kRoot = "presswork::";
  if (name.substr(0, kRoot.size()) == kRoot) name.remove_prefix(kRoot.size());
  std::string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}


}  // namespace presswork
