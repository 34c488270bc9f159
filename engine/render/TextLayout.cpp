/*
 * Turns parsed rich text into positioned glyphs and sprites. Layout first flattens the runs into
 * tokens, then BreakLines groups them into lines that hold token ranges, and a last pass walks
 * those lines to place the items. With auto size the middle stage repeats at smaller scales until
 * the text fits or a limit is reached. Breaking and placing must agree on widths, so both go
 * through Width with the same scale. TextAxesOnSurface stands apart and gives world axes for text
 * lying on a surface.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/IconAtlas.h"

namespace engine {
namespace {

// A sprite is a square a little smaller than the font size, with a little space around it.
constexpr float kSpriteSide = 0.9f;
constexpr float kSpriteAdvance = 1.0f;

}  // namespace

float TextLayout::Width(const Token& t, const FontMetrics& font, float scale) const {
  if (t.kind == Token::Kind::Sprite) return t.size * scale * kSpriteAdvance;
  if (t.kind == Token::Kind::Break) return 0;
  return font.Advance(t.character) * t.size * scale / font.bakeSize;
}

// Greedy breaking: tokens are added until a glyph or sprite passes the box width, then the line is
// cut at its last space. A word with no space before it on the line is not split and runs past the
// box. The closing finish runs even with no tokens, so there is at least one line.
void TextLayout::BreakLines(const FontMetrics& font, const TextBox& box, float scale) {
  lines_.clear();
  Line line{0, 0, 0, 0};
  uint32_t lastSpace = UINT32_MAX;
  float widthAtSpace = 0;
  auto finish = [&](uint32_t end, float width) {
    line.end = end;
    line.width = width;
    float size = 0;
    for (uint32_t i = line.begin; i < end; ++i)
      if (tokens_[i].kind != Token::Kind::Break) size = std::max(size, tokens_[i].size * scale);
    // An empty line keeps the height of the text around it.
    line.size = size > 0 ? size : box.fontSize * scale;
    lines_.push_back(line);
  };
  float width = 0;
  for (uint32_t i = 0; i < tokens_.size(); ++i) {
    const Token& t = tokens_[i];
    if (t.kind == Token::Kind::Break) {
      finish(i, width);
      line = {i + 1, 0, 0, 0};
      width = 0;
      lastSpace = UINT32_MAX;
      continue;
    }
    const bool space = t.kind == Token::Kind::Glyph && t.character == ' ';
    if (space) {
      lastSpace = i;
      widthAtSpace = width;
    }
    width += Width(t, font, scale);
    if (box.wrap && !space && width > box.width && lastSpace != UINT32_MAX && lastSpace >= line.begin) {
      // The space becomes the break; the word moves to the next line.
      finish(lastSpace, widthAtSpace);
      line = {lastSpace + 1, 0, 0, 0};
      width = 0;
      // No space lies between the break and token i, so the new line starts with just the part of
      // the word read so far.
      for (uint32_t k = line.begin; k <= i; ++k) width += Width(tokens_[k], font, scale);
      lastSpace = UINT32_MAX;
    }
  }
  finish(static_cast<uint32_t>(tokens_.size()), width);
}

void TextLayout::Layout(const RichText& text, const FontMetrics& font, const TextBox& box) {
  tokens_.clear();
  items_.clear();
  lineCount_ = 0;
  scale_ = 1;
  if (box.fontSize <= 0) return;
  for (const TextRun& run : text.Runs()) {
    switch (run.kind) {
      case TextRun::Kind::Text:
        for (char c : text.RunText(run))
          tokens_.push_back({Token::Kind::Glyph, static_cast<unsigned char>(c), -1, run.size, run.hasColor, run.color});
        break;
      case TextRun::Kind::Sprite: {
        const int icon = run.spriteIndex >= 0 ? run.spriteIndex : IconAtlas::IndexOfName(text.SpriteName(run));
        tokens_.push_back({Token::Kind::Sprite, 0, IconAtlas::Valid(icon) ? icon : -1, run.size, run.hasColor, run.color});
        break;
      }
      case TextRun::Kind::LineBreak:
        tokens_.push_back({Token::Kind::Break, 0, -1, run.size, false, {}});
        break;
    }
  }

  const float lineRatio = font.lineHeight / font.bakeSize;
  auto measure = [&](float& widest, float& height) {
    widest = 0;
    height = 0;
    for (const Line& l : lines_) {
      widest = std::max(widest, l.width);
      height += l.size * lineRatio;
    }
  };
  float scale = box.autoSize ? std::max(box.maxSize, box.minSize) / box.fontSize : 1.0f;
  BreakLines(font, box, scale);
  float widest = 0, height = 0;
  measure(widest, height);
  if (box.autoSize) {
    const float minScale = box.minSize / box.fontSize;
    for (int step = 0; step < 12 && scale > minScale; ++step) {
      if (widest <= box.width && height <= box.height) break;
      // Each pass shrinks by at least 5% unless minScale stops it, and by more when far off: text
      // 200 wide in a box of 100 gives 0.5. Wrapping can change with the scale, so the lines are
      // broken and measured again. After twelve passes, or at minScale, the text stays as it is
      // even if it overflows.
      const float fit = std::min({widest > 0 ? box.width / widest : 1.0f, height > 0 ? box.height / height : 1.0f, 0.95f});
      scale = std::max(minScale, scale * fit);
      BreakLines(font, box, scale);
      measure(widest, height);
    }
  }
  scale_ = scale;
  lineCount_ = static_cast<int>(lines_.size());

  const int column = box.alignment % 3, row = box.alignment / 3;
  // Rows 0, 1 and 2 are top, middle and bottom. With y up, a text 40 tall in a box of 100 starts
  // at 100, 70 or 40.
  float top = row == 0 ? box.height : row == 1 ? (box.height + height) * 0.5f : height;
  for (size_t li = 0; li < lines_.size(); ++li) {
    const Line& l = lines_[li];
    const float lineHeight = l.size * lineRatio, ascent = l.size * font.ascent / font.bakeSize;
    // The ascent-to-descent band sits in the middle of the line's height.
    const float baseline = top - (lineHeight - ascent) * 0.5f - ascent * 0.92f;
    float x = column == 0 ? 0 : column == 1 ? (box.width - l.width) * 0.5f : box.width - l.width;
    for (uint32_t i = l.begin; i < l.end; ++i) {
      const Token& t = tokens_[i];
      const float size = t.size * scale;
      LaidItem item;
      item.line = static_cast<int>(li);
      item.x = x;
      item.baseline = baseline;
      item.size = size;
      item.hasColor = t.hasColor;
      item.color = t.color;
      if (t.kind == Token::Kind::Sprite) {
        const float side = size * kSpriteSide, pad = (size * kSpriteAdvance - side) * 0.5f;
        item.kind = LaidItem::Kind::Sprite;
        item.sprite = t.sprite;
        item.x0 = x + pad;
        item.x1 = item.x0 + side;
        item.y0 = baseline - side * 0.18f;
        item.y1 = item.y0 + side;
        if (t.sprite >= 0) items_.push_back(item);
      } else if (t.kind == Token::Kind::Glyph && t.character != ' ') {
        item.character = t.character;
        items_.push_back(item);
      }
      // Spaces and sprites with no known icon add no item but still move the pen, so they leave a
      // gap of their width.
      x += Width(t, font, scale);
    }
    top -= lineHeight;
  }
}

bool TextAxesOnSurface(Vector3 normal, Vector3 cameraRight, Vector3 cameraForward, Vector3& right, Vector3& up) {
  auto onSurface = [&normal](Vector3 v) {
    const float d = v.x * normal.x + v.y * normal.y + v.z * normal.z;
    return Vector3{v.x - normal.x * d, v.y - normal.y * d, v.z - normal.z * d};
  };
  right = onSurface(cameraRight);
  up = onSurface(cameraForward);
  const float rightLength = right.Length(), upLength = up.Length();
  // A camera right or forward almost parallel to the normal loses nearly all its length here,
  // which leaves no direction to scale to unit length. On false, right and up are left unscaled.
  if (rightLength < 1e-3f || upLength < 1e-3f) return false;
  right = right * (1 / rightLength);
  up = up * (1 / upLength);
  return true;
}

}  // namespace engine
