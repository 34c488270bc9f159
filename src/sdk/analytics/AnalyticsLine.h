#pragma once
// One analytics record as one line of JSON, the form every recording sink stores and sends:
//   {"t":<Unix seconds>,"id":"<run>-<n>","event":"<name>","params":{...},"session_count":<n>}
// Parameters keep their order; numbers are JSON numbers, everything else a string. The line is
// valid UTF-8 whatever bytes a text held: a byte that starts no well-formed sequence becomes
// U+FFFD. Written into a caller's buffer, so a steady stream of records reuses its memory.

#include <string>
#include <string_view>

#include "src/sdk/analytics/Analytics.h"

namespace presswork {

// Appends the record (without a newline) to out.
void AppendAnalyticsLine(std::string& out, double unixSeconds, std::string_view id, std::string_view event,
                         AnalyticsParams params, int sessionCount);

// A JSON string: quoted, escaped, ill-formed UTF-8 replaced.
void AppendJsonString(std::string& out, std::string_view text);
// A JSON number that reads back as the same double; null for NaN and the infinities, which JSON
// cannot hold.
void AppendJsonNumber(std::string& out, double value);

}  // namespace presswork
