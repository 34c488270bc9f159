#pragma once
// A UI text. The string is kept as written, inline tags included (see RichText.h); it is
// parsed into runs only when the string, the font size or the rich-text switch changes, and
// only when someone reads the runs or the plain view.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment : uint8_t {
  TopLeft, Top, TopRight,
  Left, Center, Right,
  BottomLeft, Bottom, BottomRight
};

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string_view text) : text_(text) {}

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  // The runs and the plain view of the current string.
  const RichText& Parsed() const;
  const std::string& PlainText() const { return Parsed().Plain(); }

  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  const std::string& Font() const { return font_; }  // empty: the renderer's default font
  void SetFont(std::string_view name) { font_ = name; }
  const std::string& SpriteSet() const { return spriteSet_; }  // empty: the default set
  void SetSpriteSet(std::string_view name) { spriteSet_ = name; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  bool RichTextEnabled() const { return richText_; }
  void SetRichTextEnabled(bool b);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool b) { wordWrap_ = b; }
  // Shrinks (or grows) the font between the limits until the text fits its rectangle.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool b) { autoSize_ = b; }
  float FontSizeMin() const { return fontSizeMin_; }
  float FontSizeMax() const { return fontSizeMax_; }
  void SetFontSizeLimits(float min, float max) { fontSizeMin_ = min; fontSizeMax_ = max; }
  float CharacterSpacing() const { return characterSpacing_; }
  void SetCharacterSpacing(float s) { characterSpacing_ = s; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }

 private:
  std::string text_;
  std::string font_;
  std::string spriteSet_;
  float fontSize_ = 36;
  float fontSizeMin_ = 18;
  float fontSizeMax_ = 72;
  float characterSpacing_ = 0;
  float lineSpacing_ = 0;
  TextAlignment alignment_ = TextAlignment::TopLeft;
  bool richText_ = true;
  bool wordWrap_ = true;
  bool autoSize_ = false;
  mutable bool dirty_ = true;
  mutable RichText parsed_;
};

}  // namespace engine
