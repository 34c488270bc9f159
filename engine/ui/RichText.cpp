/*
 * Parses a marked-up string into a list of runs (text, line breaks and sprites) over one tag-free
 * string. Parse scans left to right and hands each possible tag to ParseTag, which pushes or pops
 * the size and colour stacks or adds a run; whatever it refuses goes to AddText as literal text.
 * The tops of the stacks style each new run. Runs hold offsets, not pointers: text and breaks
 * index plain_, named sprites index names_. Views handed out point into those strings and end with
 * the next Parse.
 */
#include "engine/ui/RichText.h"

#include <cstddef>

namespace engine {
namespace {

// Only ASCII letters change, so bytes of UTF-8 sequences pass through untouched and the locale has
// no say.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Strips one matching pair only. A lone or mismatched quote stays, so the parsers that follow can
// refuse it.
std::string_view Unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

// A plain decimal number (digits, at most one point); locale-free and allocation-free.
bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  // A scale of 0 means the point has not been seen yet. For "12.5" the value goes 1, 12, then 12 +
  // 5 * 0.1 = 12.5.
  double value = 0, scale = 0;
  bool digits = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digits = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      return false;
    }
  }
  out = static_cast<float>(value);
  // A lone "." gets this far without a digit and is refused, while "5." and ".5" pass.
  return digits;
}

bool ParseIndex(std::string_view s, int& out) {
  // Six digits at most keep the value within 999999, so the sum below cannot overflow an int.
  // Signs are refused, so a parsed index is never negative.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseColor(std::string_view s, Color& out) {
  s = Unquote(s);
  if (!s.empty() && s.front() == '#') {
    s.remove_prefix(1);
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return false;
    const bool shortForm = s.size() <= 4;
    // Alpha starts at 1 and stays there for the 3 and 6 digit forms, which fill only the first
    // three channels.
    float channel[4] = {1, 1, 1, 1};
    const size_t count = shortForm ? s.size() : s.size() / 2;
    for (size_t i = 0; i < count; ++i) {
      int v;
      if (shortForm) {
        const int d = HexDigit(s[i]);
        if (d < 0) return false;
        // Multiplying by 17 doubles the digit, so the short form reaches the full range: f gives
        // 255 and 8 gives 136, the same as ff and 88.
        v = d * 17;
      } else {
        const int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        v = hi * 16 + lo;
      }
      channel[i] = static_cast<float>(v) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], channel[3]};
    return true;
  }
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", {1, 1, 1}},       {"black", {0, 0, 0}},    {"red", {1, 0, 0}},
      {"green", {0, 1, 0}},       {"blue", {0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f}},
      {"orange", {1, 0.5f, 0}},   {"purple", {0.63f, 0.13f, 0.94f}},
  };
  for (const Named& n : kNames)
    if (EqualsNoCase(s, n.name)) {
      out = n.color;
      return true;
    }
  return false;
}

// Splits "name=value" (value may be empty when there is no '=').
void SplitAssignment(std::string_view s, std::string_view& name, std::string_view& value) {
  // Splits at the first '=', so later ones stay in the value. Without one, substr takes the whole
  // string as the name.
  const size_t eq = s.find('=');
  name = Trim(s.substr(0, eq));
  value = eq == std::string_view::npos ? std::string_view{} : Trim(s.substr(eq + 1));
}

}  // namespace

void RichText::AddText(std::string_view text) {
  if (text.empty()) return;
  const float size = sizes_.back();
  // The bottom entry is the default, so a colour counts as set only while a tag is open. This
  // keeps <color=white> distinct from no colour at all.
  const bool hasColor = colors_.size() > 1;
  const Color color = colors_.back();
  if (!runs_.empty()) {
    TextRun& last = runs_.back();
    // Text that continues the last run in the same style extends it. "a < b" arrives as "a " and
    // "< b", because the '<' stops the scan, yet it ends up as one run of length 5.
    if (last.kind == TextRun::Kind::Text && last.size == size && last.hasColor == hasColor &&
        (!hasColor || last.color == color) && last.begin + last.length == plain_.size()) {
      last.length += static_cast<uint32_t>(text.size());
      plain_.append(text);
      return;
    }
  }
  TextRun run;
  run.kind = TextRun::Kind::Text;
  run.begin = static_cast<uint32_t>(plain_.size());
  run.length = static_cast<uint32_t>(text.size());
  run.size = size;
  run.hasColor = hasColor;
  run.color = color;
  runs_.push_back(run);
  plain_.append(text);
}

// The newline is stored in plain_ too, so offsets keep counting it and the run's text is "\n".
void RichText::AddBreak() {
  TextRun run;
  run.kind = TextRun::Kind::LineBreak;
  run.begin = static_cast<uint32_t>(plain_.size());
  run.length = 1;
  run.size = sizes_.back();
  runs_.push_back(run);
  plain_.push_back('\n');
}

// Returns true when the tag has been consumed. On false nothing may have changed, since the caller
// then shows the tag as text; every branch therefore checks its values before it touches a stack,
// names_ or runs_.
bool RichText::ParseTag(std::string_view tag, float baseSize) {
  std::string_view name, value;
  SplitAssignment(tag, name, value);

  if (value.empty() && (EqualsNoCase(tag, "br") || EqualsNoCase(tag, "br/") || EqualsNoCase(tag, "br /"))) {
    AddBreak();
    return true;
  }
  if (EqualsNoCase(tag, "/size")) {
    // The bottom entry must stay, because AddText and the run setup read back() unconditionally. A
    // stray closing tag is swallowed without effect.
    if (sizes_.size() > 1) sizes_.pop_back();
    return true;
  }
  if (EqualsNoCase(tag, "/color")) {
    if (colors_.size() > 1) colors_.pop_back();
    return true;
  }
  if (EqualsNoCase(name, "size")) {
    std::string_view v = Unquote(value);
    float n = 0, size = 0;
    // Relative sizes refer to baseSize, not to the enclosing tag: with base 40, <size=50%> gives
    // 20 even inside <size=10>. A sign takes a plain number only, so "+5%" is refused.
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
      if (!ParseNumber(v.substr(1), n)) return false;
      size = v.front() == '+' ? baseSize + n : baseSize - n;
    } else if (EndsWithNoCase(v, "%")) {
      if (!ParseNumber(v.substr(0, v.size() - 1), n)) return false;
      size = baseSize * n / 100;
    } else if (EndsWithNoCase(v, "em")) {
      if (!ParseNumber(v.substr(0, v.size() - 2), n)) return false;
      size = baseSize * n;
    } else {
      if (EndsWithNoCase(v, "px")) v.remove_suffix(2);
      if (!ParseNumber(v, n)) return false;
      size = n;
    }
    // A large minus can pass below zero, such as base 30 with "-40"; the size is then held at 0.
    sizes_.push_back(size < 0 ? 0 : size);
    return true;
  }
  if (EqualsNoCase(name, "color")) {
    Color c;
    if (!ParseColor(value, c)) return false;
    colors_.push_back(c);
    return true;
  }

  // Sprites: <sprite=N>, or <sprite index=N> / <sprite name="X"> (one attribute).
  TextRun run;
  run.kind = TextRun::Kind::Sprite;
  run.size = sizes_.back();
  run.hasColor = colors_.size() > 1;
  run.color = colors_.back();
  if (EqualsNoCase(name, "sprite")) {
    if (!ParseIndex(Unquote(value), run.spriteIndex)) return false;
    runs_.push_back(run);
    return true;
  }
  if (tag.size() > 7 && EqualsNoCase(tag.substr(0, 7), "sprite ")) {
    std::string_view attribute, attributeValue;
    SplitAssignment(tag.substr(7), attribute, attributeValue);
    // Unquoted values end at a space, so "name=X tint=1" is two attributes: not ours.
    const bool quoted = Unquote(attributeValue).size() != attributeValue.size();
    if (!quoted && attributeValue.find(' ') != std::string_view::npos) return false;
    attributeValue = Unquote(attributeValue);
    if (EqualsNoCase(attribute, "index")) {
      if (!ParseIndex(attributeValue, run.spriteIndex)) return false;
    } else if (EqualsNoCase(attribute, "name")) {
      // Also catches name="X" tint="1": the outer quotes are stripped as if they were a pair,
      // leaving quotes inside the value.
      if (attributeValue.empty() || attributeValue.find_first_of("\"'") != std::string_view::npos) return false;
      // For a named sprite, begin and length refer to names_, not to the plain text.
      run.begin = static_cast<uint32_t>(names_.size());
      run.length = static_cast<uint32_t>(attributeValue.size());
      names_.append(attributeValue);
    } else {
      return false;
    }
    runs_.push_back(run);
    return true;
  }
  return false;
}

void RichText::Parse(std::string_view s, float baseSize, bool richText) {
  runs_.clear();
  plain_.clear();
  names_.clear();
  // One base entry each makes back() valid before any tag is read, and drops styles left open by
  // the previous parse.
  sizes_.assign(1, baseSize);
  colors_.assign(1, Color::White());

  size_t i = 0;
  const size_t n = s.size();
  // Marks where literal text has to stop. Line breaks, real or written as backslash and n, count
  // even with richText off; '<' counts only with it on.
  auto special = [&](size_t at) {
    const char c = s[at];
    return c == '\n' || (c == '\\' && at + 1 < n && s[at + 1] == 'n') || (richText && c == '<');
  };
  while (i < n) {
    if (s[i] == '\n') {
      AddBreak();
      ++i;
      continue;
    }
    if (s[i] == '\\' && i + 1 < n && s[i + 1] == 'n') {
      AddBreak();
      i += 2;
      continue;
    }
    if (richText && s[i] == '<') {
      const size_t close = s.find('>', i + 1);
      const size_t reopen = s.find('<', i + 1);
      // A second '<' before the '>' means the first one opens no tag. In "a <b <size=20>" the "<b
      // " stays text and the size tag is still found on the next pass.
      if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close) &&
          ParseTag(s.substr(i + 1, close - i - 1), baseSize)) {
        i = close + 1;
        continue;
      }
    }
    // Literal text up to the next line break or possible tag; a '<' that is no tag is text.
    size_t j = i + 1;
    while (j < n && !special(j)) ++j;
    // The piece holds at least the character at i, since j starts one past it. That guarantees
    // progress when a refused '<' is itself special.
    AddText(s.substr(i, j - i));
    i = j;
  }
}

std::string_view RichText::RunText(const TextRun& run) const {
  // A sprite's begin may index names_, so cutting plain_ with it would return unrelated text.
  if (run.kind == TextRun::Kind::Sprite) return {};
  return std::string_view(plain_).substr(run.begin, run.length);
}

std::string_view RichText::SpriteName(const TextRun& run) const {
  // An index of 0 or more means the sprite was given by number and has no stored name.
  if (run.kind != TextRun::Kind::Sprite || run.spriteIndex >= 0) return {};
  return std::string_view(names_).substr(run.begin, run.length);
}

size_t RichText::SpriteCount() const {
  size_t count = 0;
  for (const TextRun& r : runs_) count += r.kind == TextRun::Kind::Sprite;
  return count;
}

}  // namespace engine
