/*
 * Turns rectangles, icons and laid-out text into one flat list of textured triangles and draws it
 * in two ranges, split at worldEnd_. Clear starts a frame, quads added before BeginScreen are in
 * world space and those after it in pixels, and Draw uploads the list and issues the ranges in
 * that order. Init bakes the font into a single texture whose icon cells are filled in later on
 * demand. Each quad is six consecutive vertices, which AddChanges and QuadCount rely on.
 */
#include "engine/render/gl/UiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/IconAtlas.h"
#include "engine/render/ChangedArea.h"
#include "engine/render/gl/GlShaders.h"

namespace engine::gl {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFontHeight = 512;
constexpr int kAtlasHeight = kFontHeight + IconAtlas::kCell * IconAtlas::kRows;
static_assert(IconAtlas::kPerRow * IconAtlas::kCell <= kAtlasWidth, "a row of icons must fit the atlas");
static_assert(IconAtlas::kCount <= 64, "the painted icons are one bit each of a 64-bit mask");

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

UiBatch::~UiBatch() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (texture_) glDeleteTextures(1, &texture_);
}

bool UiBatch::Init(const std::string& fontPath) {
  program_ = LinkProgram(kUiVertexShader, kUiFragmentShader);
  if (!program_) return false;
  matrix_ = glGetUniformLocation(program_, "uMatrix");
  atlas_ = glGetUniformLocation(program_, "uAtlas");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // The pointer calls record vbo_ in the vertex array, so Draw can later give that buffer storage
  // without setting them again.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glBindVertexArray(0);

  if (!font_.Bake(fontPath, kAtlasWidth, kFontHeight, kAtlasHeight)) return false;
  metrics_ = font_.Metrics();
  // White with the font's coverage as alpha above, the icons' cells below. Painting all of them
  // took longer than the rest of the start (a seventh of a second in a browser), so each is
  // painted when it is first drawn, and the rest one a frame (PaintNextIcon).
  std::vector<uint8_t> rgba(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  const std::vector<uint8_t>& coverage = font_.Pixels();
  for (size_t i = 0; i < static_cast<size_t>(kAtlasWidth) * kFontHeight; ++i) {
    rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = coverage[i];
  }
  iconPixels_.assign(static_cast<size_t>(IconAtlas::kCell) * IconAtlas::kCell * 4, 0);
  paintedIcons_ = 0;
  iconU_ = static_cast<float>(IconAtlas::kCell) / kAtlasWidth;
  iconV_ = static_cast<float>(IconAtlas::kCell) / kAtlasHeight;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasWidth, kAtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

// With worldEnd_ at 0, quads count as screen quads unless BeginScreen is called after the world
// ones.
void UiBatch::Clear() {
  vertices_.clear();
  worldEnd_ = 0;
}

// Corners go counter-clockwise from the bottom-left, and the two lower ones take v1 because v
// grows downwards in the atlas. The quad becomes triangles 0 1 2 and 0 2 3; Draw uses no index
// buffer, so corners 0 and 2 are stored twice.
void UiBatch::Push(const Vector3 (&c)[4], float u0, float v0, float u1, float v1, Color color) {
  const uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  const Vertex v[4] = {{c[0].x, c[0].y, c[0].z, u0, v1, {r, g, b, a}},
                       {c[1].x, c[1].y, c[1].z, u1, v1, {r, g, b, a}},
                       {c[2].x, c[2].y, c[2].z, u1, v0, {r, g, b, a}},
                       {c[3].x, c[3].y, c[3].z, u0, v0, {r, g, b, a}}};
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[i]);
}

void UiBatch::Quad(const Vector3 (&corners)[4], Color color) {
  const float u = font_.WhiteU(), v = font_.WhiteV();
  Push(corners, u, v, u, v, color);
}

// Paints into the scratch cell, then copies just that cell to the texture. IconQuad can reach
// these GL calls, so the context must be current while quads are being added, not just in Draw.
void UiBatch::PaintIcon(int icon) {
  IconAtlas::PaintIcon(icon, iconPixels_.data(), IconAtlas::kCell, 0, 0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, (icon % IconAtlas::kPerRow) * IconAtlas::kCell,
                  kFontHeight + (icon / IconAtlas::kPerRow) * IconAtlas::kCell, IconAtlas::kCell, IconAtlas::kCell, GL_RGBA,
                  GL_UNSIGNED_BYTE, iconPixels_.data());
  paintedIcons_ |= uint64_t{1} << icon;
}

void UiBatch::PaintNextIcon() {
  for (int icon = 0; icon < IconAtlas::kCount; ++icon)
    if (!(paintedIcons_ & (uint64_t{1} << icon))) {
      PaintIcon(icon);
      return;
    }
}

void UiBatch::IconQuad(const Vector3 (&corners)[4], int icon, Color color) {
  if (IconAtlas::Valid(icon) && !(paintedIcons_ & (uint64_t{1} << icon))) PaintIcon(icon);
  // The half-texel inset puts the quad's edges on the centres of the cell's outer texels, so
  // linear filtering does not mix in a neighbouring cell.
  const float u0 = static_cast<float>(icon % IconAtlas::kPerRow) * iconU_ + 0.5f / kAtlasWidth;
  const float u1 = u0 + iconU_ - 1.0f / kAtlasWidth;
  const float v0 = (static_cast<float>(kFontHeight) + 0.5f) / kAtlasHeight + static_cast<float>(icon / IconAtlas::kPerRow) * iconV_;
  const float v1 = v0 + iconV_ - 1.0f / kAtlasHeight;
  Push(corners, u0, v0, u1, v1, color);
}

void UiBatch::Text(const RichText& text, const TextBox& box, const UiPlane& plane, Color color) {
  layout_.Layout(text, metrics_, box);
  const float shadowK = 0.06f;
  // The shadows of the whole text go in first, so a letter's shadow cannot fall on top of the
  // letter before it.
  for (int pass = 0; pass < 2; ++pass) {
    for (const LaidItem& item : layout_.Items()) {
      // A colour from the text replaces the caller's, but the caller's alpha still scales it so
      // that fading works: 0.8 in the text times 0.5 gives 0.4.
      const Color base = item.hasColor ? Color{item.color.r, item.color.g, item.color.b, item.color.a * color.a} : color;
      if (item.kind == LaidItem::Kind::Sprite) {
        if (pass == 0) continue;  // icons carry their own outline
        const Vector3 c[4] = {plane.At(item.x0, item.y0), plane.At(item.x1, item.y0), plane.At(item.x1, item.y1),
                              plane.At(item.x0, item.y1)};
        IconQuad(c, item.sprite, {1, 1, 1, color.a});
        continue;
      }
      const Glyph& g = font_.GlyphFor(item.character);
      if (g.width <= 0) continue;
      const float k = item.size / FontAtlas::kBakeSize;
      const float shift = pass == 0 ? item.size * shadowK : 0;
      // Glyph offsets count downwards while the plane's y goes up, hence the subtraction. With k
      // 0.5, baseline 100, yOffset -30 and height 40, top is 115 and bottom 95 before the shift.
      // In the shadow pass size 20 moves the glyph 1.2 right and 1.2 down.
      const float x0 = item.x + g.xOffset * k + shift, top = item.baseline - g.yOffset * k - shift;
      const float x1 = x0 + g.width * k, bottom = top - g.height * k;
      const Vector3 c[4] = {plane.At(x0, bottom), plane.At(x1, bottom), plane.At(x1, top), plane.At(x0, top)};
      Push(c, g.u0, g.v0, g.u1, g.v1, pass == 0 ? Color{0, 0, 0, base.a * 0.5f} : base);
    }
  }
}

void UiBatch::AddChanges(const float worldViewProj[16], ChangedArea& area) const {
  // A quad is its six vertices, known apart in the world part and on the screen.
  const auto keysOf = [](const std::vector<Vertex>& list, size_t worldEnd, std::vector<KeyedPart>& keys) {
    keys.clear();
    for (size_t i = 0; i + 6 <= list.size(); i += 6)
      keys.push_back({HashBytes(&list[i], 6 * sizeof(Vertex), i < worldEnd ? 0x84222325ull : 0xcbf29ce4ull),
                      static_cast<uint32_t>(i)});
  };
  keysOf(last_, lastWorldEnd_, lastKeys_);
  keysOf(vertices_, worldEnd_, keys_);
  // first is a vertex index, so it compares directly with worldEnd. World corners go through the
  // matrix; screen corners are pixels already and need only their bounding rectangle.
  const auto add = [&](const std::vector<Vertex>& list, size_t worldEnd, uint32_t first) {
    const bool world = first < worldEnd;
    if (world && !worldViewProj) return;  // not drawn
    // The whole quad, which the area widens by a pixel for its antialiased edges.
    Vector3 corners[6];
    float x0 = list[first].x, y0 = list[first].y, x1 = x0, y1 = y0;
    for (size_t k = 0; k < 6; ++k) {
      const Vertex& v = list[first + k];
      corners[k] = {v.x, v.y, v.z};
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    if (world)
      area.AddWorldPoints(worldViewProj, corners, 6);
    else
      area.AddPixels(x0, y0, x1, y1);
  };
  DiffParts(
      lastKeys_, keys_, [&](uint32_t i) { add(last_, lastWorldEnd_, i); }, [&](uint32_t i) { add(vertices_, worldEnd_, i); });
}

// Call before Clear, or an empty list is kept. The boundary is saved too because last_ alone does
// not tell which quads were in the world.
void UiBatch::KeepAsLast() {
  last_.assign(vertices_.begin(), vertices_.end());
  lastWorldEnd_ = worldEnd_;
}

uint64_t UiBatch::Hash(uint64_t h) const {
  const size_t words = vertices_.size() * sizeof(Vertex) / sizeof(uint32_t);
  const auto* data = reinterpret_cast<const uint32_t*>(vertices_.data());
  for (size_t i = 0; i < words; ++i) h = (h ^ data[i]) * 0x100000001B3ull;
  // Mixing in worldEnd_ tells apart equal vertices with a moved boundary: for 12 vertices the
  // mixed value is 378 with it at 6 and 384 with it at 12.
  return h ^ (vertices_.size() * 31 + worldEnd_);
}

int UiBatch::Draw(const float worldViewProj[16], int width, int height) {
  if (vertices_.empty()) return 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Growth at least doubles, so a slowly rising count seldom reallocates: capacity 600 goes to
  // 1200 for 606 vertices and to 3000 for 3000.
  if (vertices_.size() > capacity_) {
    capacity_ = std::max(vertices_.size(), capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());
  glUseProgram(program_);
  glUniform1i(atlas_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Quads write no depth, so they layer among themselves in the order they were added.
  glDepthMask(GL_FALSE);
  int draws = 0;
  const size_t worldEnd = std::min(worldEnd_, vertices_.size());
  if (worldEnd > 0 && worldViewProj) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, worldViewProj);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(worldEnd));
    ++draws;
  }
  if (vertices_.size() > worldEnd) {
    glDisable(GL_DEPTH_TEST);
    // Pixels, origin at the bottom-left, to clip space.
    const float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
    // Column-major: x = 400 at width 800 becomes 2 / 800 * 400 - 1 = 0. Taking at least 1 for each
    // side avoids dividing by zero when the window has no size.
    const float screen[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, screen);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(worldEnd), static_cast<GLsizei>(vertices_.size() - worldEnd));
    ++draws;
  }
  glBindVertexArray(0);
  // glClear skips the depth buffer while the mask is off, so it must not stay off.
  glDepthMask(GL_TRUE);
  return draws;
}

}  // namespace engine::gl
