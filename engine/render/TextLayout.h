#pragma once
// Lays out a parsed rich text (see engine/ui/RichText.h) in a box: runs of characters at their
// sizes and colours, inline sprites as square glyph-sized icons, line breaks, word wrap at
// spaces, the nine alignments and auto size between limits. Units are the box's own (pixels
// for the screen, canvas units for a world canvas), y up with the box's bottom-left at (0, 0).
// GL-free: the renderer turns the laid items into quads with its font atlas. Buffers are
// reused, so laying out texts of similar size allocates nothing.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/RichText.h"

namespace engine {

// What layout needs of a font: advances, ascent and line height at the size it was baked.
struct FontMetrics {
  static constexpr int kFirst = 32;
  static constexpr int kCount = 95;
  float bakeSize = 48;
  float ascent = 38;
  float lineHeight = 56;
  std::array<float, kCount> advance{};

  // Characters outside the printable range measure as '?'.
  float Advance(unsigned char c) const {
    if (c < kFirst || c >= kFirst + kCount) c = '?';
    return advance[static_cast<size_t>(c - kFirst)];
  }
};

struct TextBox {
  float width = 0, height = 0;
  float fontSize = 36;
  int alignment = 0;  // TextAlignment: row * 3 + column
  bool wrap = false;
  bool autoSize = false;
  float minSize = 0, maxSize = 0;
};

struct LaidItem {
  enum class Kind : uint8_t { Glyph, Sprite };
  Kind kind = Kind::Glyph;
  unsigned char character = 0;
  int sprite = -1;        // icon number (IconAtlas) for sprites
  float x = 0;            // pen position
  float baseline = 0;
  float size = 0;         // font size in effect, after auto size
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // a sprite's square
  int line = 0;
  bool hasColor = false;
  Color color;
};

class TextLayout {
 public:
  void Layout(const RichText& text, const FontMetrics& font, const TextBox& box);

  // Visible items only: spaces and breaks are left out.
  const std::vector<LaidItem>& Items() const { return items_; }
  int Lines() const { return lineCount_; }
  // The factor auto size applied to every run's size (1 without auto size).
  float Scale() const { return scale_; }

 private:
  struct Token {
    enum class Kind : uint8_t { Glyph, Sprite, Break } kind;
    unsigned char character;
    int sprite;
    float size;
    bool hasColor;
    Color color;
  };
  struct Line {
    uint32_t begin, end;  // tokens
    float width, size;    // largest size on the line
  };
  void BreakLines(const FontMetrics& font, const TextBox& box, float scale);
  float Width(const Token& t, const FontMetrics& font, float scale) const;

  std::vector<Token> tokens_;
  std::vector<Line> lines_;
  std::vector<LaidItem> items_;
  int lineCount_ = 0;
  float scale_ = 1;
};

// The axes of a text lying on a surface with this normal, as a camera with these axes reads
// it: its right is the camera's right laid onto the surface, its up points away from the
// camera across it. False when the surface is seen edge-on and the text would not read.
bool TextAxesOnSurface(Vector3 normal, Vector3 cameraRight, Vector3 cameraForward, Vector3& right, Vector3& up);

}  // namespace engine
