/*
 * Turns version texts into lists of numbers and compares them from the left, so the first
 * difference decides.
 */
#include "src/sdk/forcedupdate/VersionCheck.h"

#include <algorithm>
#include <charconv>

namespace presswork {
namespace {

int64_t PartAsInt(std::string_view part) {
  // Blanks around a number and a leading plus are a number's usual dress; anything else is not.
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Reading has to end exactly at the end of the part: "2b" stops after the 2 and gives 0, as does
  // a number too large for int64_t.
  if (error != std::errc() || end != part.data() + part.size()) return 0;
  return value;
}

}  // namespace

std::vector<int64_t> GetVersionAsInts(std::string_view version) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = version.find('.', start);
    parts.push_back(PartAsInt(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)));
    // The last part is added before returning, so the list is never empty: "" gives {0} and "1."
    // gives {1, 0}.
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

bool CheckIsPlayable(const std::vector<int64_t>& appVersion, const std::vector<int64_t>& minPlayableVersion) {
  const size_t length = std::max(appVersion.size(), minPlayableVersion.size());
  for (size_t i = 0; i < length; ++i) {
    const int64_t app = i < appVersion.size() ? appVersion[i] : 0;
    const int64_t least = i < minPlayableVersion.size() ? minPlayableVersion[i] : 0;
    // For 1.10 against 1.9 the first parts tie and 10 beats 9, so it is playable; 1.2 against
    // 1.2.1 compares 0 with 1 at the third part and is not.
    if (least < app) return true;
    if (app < least) return false;
  }
  return true;
}

}  // namespace presswork
