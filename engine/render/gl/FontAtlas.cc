/*
 * Renders one font's printable ASCII into a bitmap at a fixed 48 pixel size and answers measuring
 * queries by scaling from that size. Bake must succeed first: it fills the pixels, the glyph table
 * and the line metrics that Metrics, GlyphFor and LineWidth read.
 */
#include "engine/render/gl/FontAtlas.h"

#include <cstdio>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine::gl {

bool FontAtlas::Bake(const std::string& path, int width, int height, int textureHeight) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    Log::Error("font: cannot open " + path);
    return false;
  }
  std::vector<unsigned char> ttf;
  unsigned char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) ttf.insert(ttf.end(), buffer, buffer + n);
  std::fclose(f);

  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The last four rows stay out of the bake and become the white corner.
  const int bakeHeight = height - 4;
  std::array<stbtt_bakedchar, kCount> baked{};
  const int result = stbtt_BakeFontBitmap(ttf.data(), 0, kBakeSize, pixels_.data(), width, bakeHeight, kFirst, kCount,
                                          baked.data());
  // stb_truetype returns the first unused row when the glyphs all fit, and zero or a negative
  // number when they don't.
  if (result <= 0) {
    Log::Error("font: " + path + " does not fit the atlas");
    return false;
  }
  for (int y = bakeHeight; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels_[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 255;
  whiteU_ = 0.5f;
  if (textureHeight < height) textureHeight = height;
  // With height 512 the white rows are 508 to 511 and this is the edge between 509 and 510, two
  // white rows away from the glyphs. Any u would do, as the rows are white across the full width.
  whiteV_ = (static_cast<float>(height) - 2.0f) / static_cast<float>(textureHeight);

  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = static_cast<float>(ascent) * scale;
    // descent is negative below the baseline, so subtracting it adds to the height.
    lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  } else {
    ascent_ = kBakeSize * 0.8f;
    lineHeight_ = kBakeSize * 1.2f;
  }

  const float w = static_cast<float>(width), h = static_cast<float>(textureHeight);
  for (int i = 0; i < kCount; ++i) {
    const stbtt_bakedchar& b = baked[static_cast<size_t>(i)];
    Glyph& g = glyphs_[static_cast<size_t>(i)];
    // The bake counts in pixels; v is divided by the height of the whole texture, which may be
    // taller than the bitmap.
    g.u0 = b.x0 / w;
    g.v0 = b.y0 / h;
    g.u1 = b.x1 / w;
    g.v1 = b.y1 / h;
    g.xOffset = b.xoff;
    g.yOffset = b.yoff;
    g.width = static_cast<float>(b.x1 - b.x0);
    g.height = static_cast<float>(b.y1 - b.y0);
    g.advance = b.xadvance;
  }
  return true;
}

FontMetrics FontAtlas::Metrics() const {
  FontMetrics m;
  m.bakeSize = kBakeSize;
  m.ascent = ascent_;
  m.lineHeight = lineHeight_;
  // Entry i is character 32 + i on both sides, so the first character and the count must stay
  // equal here and in FontMetrics.
  for (size_t i = 0; i < m.advance.size(); ++i) m.advance[i] = glyphs_[i].advance;
  return m;
}

const Glyph& FontAtlas::GlyphFor(unsigned char c) const {
  if (c < kFirst || c >= kFirst + kCount) c = '?';
  return glyphs_[static_cast<size_t>(c - kFirst)];
}

float FontAtlas::LineWidth(std::string_view text, float size) const {
  float w = 0;
  for (char c : text) w += GlyphFor(static_cast<unsigned char>(c)).advance;
  return w * size / kBakeSize;
}

}  // namespace engine::gl
