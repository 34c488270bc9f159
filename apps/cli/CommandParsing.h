#pragma once
// Strict parsing of protocol arguments: a whole token must be a finite number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace presswork::cli {

std::optional<double> ParseSeconds(std::string_view text);
std::optional<int64_t> ParseInteger(std::string_view text);
// Splits on spaces and tabs, dropping empty tokens.
std::vector<std::string_view> SplitWords(std::string_view line);

}  // namespace presswork::cli
