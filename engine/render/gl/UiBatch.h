#pragma once
// Interface and text quads in one vertex list and one texture (font, icons and a white
// corner): a world part drawn with the camera's matrix and depth testing against the scene,
// then a screen part in pixels on top. Each part is one draw that keeps the order quads were
// added in. Quads are given as a plane: an origin and two axes (the box's x and y units), so
// the same text layout fills a screen rectangle, a world canvas or a billboard.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/TextLayout.h"
#include "engine/render/gl/FontAtlas.h"

#include "engine/render/ChangedArea.h"

namespace engine::gl {

struct UiPlane {
  Vector3 origin;     // where the box's (0, 0) lies
  Vector3 x, y;       // one box unit along each axis
  Vector3 At(float u, float v) const { return origin + x * u + y * v; }
};

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Bakes the font into the texture; false with log lines on failure. The icons are painted
  // into it as they are first drawn.
  bool Init(const std::string& fontPath);
  // Paints one icon not drawn yet, so that by the time the interface shows them most are ready.
  void PaintNextIcon();
  void Clear();
  // Ends the world part: quads added from now on are screen quads.
  void BeginScreen() { worldEnd_ = vertices_.size(); }

  // Corners counter-clockwise from the bottom-left.
  void Quad(const Vector3 (&corners)[4], Color color);
  void IconQuad(const Vector3 (&corners)[4], int icon, Color color);
  // Lays the text out in the box and adds its glyphs and sprites on the plane, with a soft
  // drop shadow so light text reads on light buttons.
  void Text(const RichText& text, const TextBox& box, const UiPlane& plane, Color color);

  // Draws the world part (with depth testing, no depth writes) and the screen part; returns
  // the number of draw calls.
  int Draw(const float worldViewProj[16], int width, int height);

  size_t QuadCount() const { return vertices_.size() / 6; }
  uint64_t Hash(uint64_t h) const;
  // Adds to area where this frame's quads differ from the ones kept by KeepAsLast (the whole
  // screen when their numbers differ).
  void AddChanges(const float worldViewProj[16], ChangedArea& area) const;
  void KeepAsLast();
  const FontMetrics& Metrics() const { return metrics_; }

 private:
  struct Vertex {
    float x, y, z, u, v;
    uint8_t rgba[4];
  };
  void Push(const Vector3 (&corners)[4], float u0, float v0, float u1, float v1, Color color);
  // Paints the icon into its cell of the texture.
  void PaintIcon(int icon);

  uint32_t program_ = 0, vao_ = 0, vbo_ = 0, texture_ = 0;
  int matrix_ = -1, atlas_ = -1;
  size_t capacity_ = 0;
  FontAtlas font_;
  FontMetrics metrics_;
  float iconU_ = 0, iconV_ = 0;  // one icon cell in the texture
  uint64_t paintedIcons_ = 0;    // bit i: icon i is in the texture
  std::vector<uint8_t> iconPixels_;  // one cell, painted then copied into the texture
  std::vector<Vertex> vertices_;
  size_t worldEnd_ = 0;
  TextLayout layout_;
  std::vector<Vertex> last_;
  size_t lastWorldEnd_ = 0;
  mutable std::vector<KeyedPart> lastKeys_, keys_;
};

}  // namespace engine::gl
