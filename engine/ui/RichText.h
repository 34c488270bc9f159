#pragma once
// Inline tags of UI texts, parsed into runs for the renderer and a plain view for tests and
// automation. Recognised (tag names in any case):
//   <size=150%> <size=1.5em>  relative to the text's font size   <size=24> <size=24px>  absolute
//   <size=+4> <size=-4>       font size plus or minus             </size>  back to the previous
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> (a few names)   </color>
//   <sprite=N> <sprite index=N>  a sprite of the text's sprite set by index
//   <sprite name="X"> <sprite name=X>  by name
//   <br>, a line feed, and the two characters \n  a line break
// Anything else that looks like a tag (unknown names, bad values, a '<' without '>') stays in
// the text as written. Parsing reuses its buffers: a text that is parsed again with content
// of a similar size allocates nothing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct TextRun {
  enum class Kind : uint8_t { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  // Text: the run's characters in Plain(); a sprite by name: the name in the names buffer.
  uint32_t begin = 0;
  uint32_t length = 0;
  int spriteIndex = -1;  // a sprite by index, else -1
  float size = 0;        // font size in effect
  bool hasColor = false;  // else the component's colour
  Color color;
};

class RichText {
 public:
  // Parses source for a text whose font size is baseSize. With richText false only line
  // breaks are recognised (tags stay as written).
  void Parse(std::string_view source, float baseSize, bool richText = true);

  const std::vector<TextRun>& Runs() const { return runs_; }
  // The text as read: runs' characters, line breaks as '\n', sprites left out.
  const std::string& Plain() const { return plain_; }
  std::string_view RunText(const TextRun& run) const;
  std::string_view SpriteName(const TextRun& run) const;  // empty for sprites by index
  size_t SpriteCount() const;

 private:
  void AddText(std::string_view text);
  void AddBreak();
  bool ParseTag(std::string_view tag, float baseSize);

  std::vector<TextRun> runs_;
  std::string plain_;
  std::string names_;
  std::vector<float> sizes_;   // the size stack
  std::vector<Color> colors_;  // the colour stack
};

}  // namespace engine
