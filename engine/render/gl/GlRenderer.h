#pragma once
// The first GLES 3.0 renderer: every enabled mesh renderer on an active object as a lit box
// (instanced, one draw for the opaque boxes and one for the translucent ones), world texts and
// every canvas's images and texts as screen quads over the world, in one batched draw that
// keeps their order. It needs a current GL ES 3.0 context on the calling thread.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/MaterialPalette.h"
#include "engine/ui/RichText.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace engine::gl {

struct RenderStats {
  int boxes = 0;
  int translucentBoxes = 0;
  int quads = 0;
};

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and bakes the font; false (with log lines) when something is missing.
  bool Init(const std::string& fontPath);
  // Draws the current engine's scenes into the framebuffer of this size (pixels).
  void Render(int framebufferWidth, int framebufferHeight);
  // Writes the framebuffer just drawn as a PNG; false if it cannot be written.
  bool SaveScreenshot(const std::string& path, int width, int height) const;

  const RenderStats& Stats() const { return stats_; }

 private:
  struct BoxInstance {
    float position[3];
    float rotation[4];
    float size[3];
    float color[4];
  };
  struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
  };
  struct DepthKey {
    float depth;
    uint32_t index;
  };

  void CollectBoxes(const Camera* camera);
  void DrawBoxes(const Camera* camera, int width, int height);
  void CollectWorldTexts(const Camera* camera);
  void CollectCanvases();
  void CollectGraphic(const Graphic& graphic);
  void DrawUi(int width, int height);

  // Adds a solid or textured quad (corners counter-clockwise from bottom-left), screen pixels.
  void Quad(const Vector2 (&corners)[4], Color color);
  void GlyphQuad(float x0, float y0, float x1, float y1, const Glyph& g, Color color);
  // Lays text out in the screen box; y is up. Lines break at '\n', and at spaces when wrap is on.
  void TextInBox(const std::string& text, float xMin, float yMin, float xMax, float yMax, float size, int alignment,
                 bool wrap, bool autoSize, float minSize, float maxSize, Color color);
  void TextLine(std::string_view line, float x, float baseline, float size, Color color);

  uint32_t boxProgram_ = 0, uiProgram_ = 0;
  int boxViewProj_ = -1, boxLight_ = -1, uiScreen_ = -1, uiAtlas_ = -1;
  uint32_t boxVao_ = 0, cubeVbo_ = 0, cubeIbo_ = 0, instanceVbo_ = 0;
  uint32_t uiVao_ = 0, uiVbo_ = 0, fontTexture_ = 0;
  size_t instanceCapacity_ = 0, uiCapacity_ = 0;

  FontAtlas font_;
  MaterialPalette palette_;
  RenderStats stats_;

  // Reused every frame, so a steady scene allocates nothing here.
  std::vector<MeshRenderer*> renderers_;
  std::vector<TextMesh*> worldTexts_;
  std::vector<BoxInstance> opaque_, translucent_, sortedTranslucent_;
  std::vector<DepthKey> depthKeys_;
  std::vector<Canvas*> canvases_;
  std::vector<Graphic*> graphics_;
  std::vector<UiVertex> ui_;
  std::string lineBuffer_;
  RichText worldTextParse_;
};

}  // namespace engine::gl
