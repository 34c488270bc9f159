/*
 * Keeps event parameters as pairs of text; numbers are formatted first, and every Add overload
 * ends in the one that ignores a name already present.
 */
#include "src/sdk/core/EventParams.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace presswork {

bool EventParams::Has(std::string_view name) const {
  for (const auto& [key, value] : _parameters)
    if (key == name) return true;
  return false;
}

EventParams& EventParams::Add(std::string_view name, std::string_view value) {
  if (!Has(name)) _parameters.emplace_back(std::string(name), std::string(value));
  return *this;
}

EventParams& EventParams::Add(std::string_view name, long long value) { return Add(name, std::to_string(value)); }

EventParams& EventParams::Add(std::string_view name, double value) {
  char text[32];
  // The shortest text that reads back as the same number, in the invariant culture.
  std::snprintf(text, sizeof text, "%.17g", value);
  // Tries 1 to 16 digits and stops at the first text that parses back equal: 0.1 gives "0.1" at
  // one digit, where %.17g gives 0.10000000000000001. NaN equals nothing, so it keeps the first
  // text.
  for (int precision = 1; precision < 17; ++precision) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", precision, value);
    if (std::strtod(shorter, nullptr) == value) {
      std::snprintf(text, sizeof text, "%s", shorter);
      break;
    }
  }
  return Add(name, std::string_view(text));
}

}  // namespace presswork
