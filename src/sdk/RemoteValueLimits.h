#pragma once
// The range each declared numeric remote key may take. A fetched value outside it is a fault at
// the service, not a tuning (a multiplier of 0 or -1 makes every print worthless or a debt), so
// the marker keeps its code default and the value is logged. A double must also be finite,
// whatever its key.

#include <string_view>

namespace presswork {

struct RemoteValueLimits {
  double least;
  double most;
};

// Null for keys without a range of their own.
const RemoteValueLimits* RemoteValueLimitsOf(std::string_view key);

}  // namespace presswork
