#pragma once
// A font baked once at start into a single-channel bitmap (printable ASCII), with a white
// corner so solid rectangles and glyphs share one texture and one draw. The bitmap may be the
// top part of a taller texture (the icons sit below it); coordinates are in that texture.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/TextLayout.h"

namespace engine::gl {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, 0..1
  float xOffset = 0, yOffset = 0;         // from the pen to the top-left corner, pixels at BakeSize, y down
  float width = 0, height = 0;            // pixels at BakeSize
  float advance = 0;
};

class FontAtlas {
 public:
  static constexpr int kFirst = 32;
  static constexpr int kCount = 95;
  static constexpr float kBakeSize = 48;

  // Bakes the TrueType file into width x height pixels of a texture textureHeight tall (0: as
  // tall as the bake); false (with a log line) if it cannot be read or does not fit.
  bool Bake(const std::string& ttfPath, int width = 1024, int height = 512, int textureHeight = 0);
  // Advances, ascent and line height for text layout.
  FontMetrics Metrics() const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Characters outside the baked range draw as '?'.
  const Glyph& GlyphFor(unsigned char c) const;
  // The centre of the white corner.
  float WhiteU() const { return whiteU_; }
  float WhiteV() const { return whiteV_; }
  // Ascent and line height at BakeSize, pixels.
  float Ascent() const { return ascent_; }
  float LineHeight() const { return lineHeight_; }
  // Width of one line of text at this size.
  float LineWidth(std::string_view text, float size) const;

 private:
  std::array<Glyph, kCount> glyphs_{};
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float whiteU_ = 0, whiteV_ = 0;
  float ascent_ = 0, lineHeight_ = 0;
};

}  // namespace engine::gl
