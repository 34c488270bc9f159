#pragma once
// Version numbers compared as numbers, component by component: "1.10" is newer than "1.9".

#include <cstdint>
#include <string_view>
#include <vector>

namespace presswork {

// Splits at "." and reads each part as an integer; a part that is not one ("2b", "") reads 0.
std::vector<int64_t> GetVersionAsInts(std::string_view version);

// From the first component over the longer of the two, a missing component counting 0: the first
// component where the minimum is lower makes the application playable, the first where the
// application is lower makes it not; all equal is playable.
bool CheckIsPlayable(const std::vector<int64_t>& appVersion, const std::vector<int64_t>& minPlayableVersion);

}  // namespace presswork
