/*
 * Splits a protocol line into words and converts words to numbers, answering nullopt for text that
 * isn't wholly a number.
 */
#include "CommandParsing.h"

#include <charconv>

#include "src/automation/TestCommands.h"

namespace presswork::cli {

std::optional<double> ParseSeconds(std::string_view text) { return automation::ParseNumber(text); }

std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it can't use, so "12x" is refused by the end check; an
  // empty word, a leading plus and overflow fail too.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave start at the end of the line, and no empty word is added. The views
    // share the line's memory.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

}  // namespace presswork::cli
