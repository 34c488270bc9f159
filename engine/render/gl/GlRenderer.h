#pragma once
// The GLES 3.0 / WebGL2 renderer. Each frame it gathers, from the current engine's scenes:
// - every enabled mesh renderer as the compound of its procedural mesh (MeshLibrary), coloured
//   by its material (Materials), drawn instanced: one draw per primitive for opaque parts and
//   one per primitive for translucent parts (far to near);
// - particles that particle systems emitted, as small glowing cubes from a fixed pool;
// - world texts (TextMesh) as camera-facing labels and world-space canvases as quads at their
//   world pose, both depth-tested against the scene so a machine in front hides them;
// - camera and overlay canvases on top, in their sorting order, in screen pixels.
// It needs a current GL ES 3.0 context on the calling thread.
//
// Identical frames: Render() hashes what it gathered (instances, interface vertices, the
// camera's matrix, the framebuffer size and the background). When the hash equals the last
// drawn frame's it issues no GL draw and returns false, so the client may skip the swap and
// keep showing the last frame. Pass force to draw anyway (before a screenshot, after the
// window was exposed).
//
// Partial redraw (SetPartialRedraw, the desktop client): the frame is kept in an offscreen
// buffer, and a frame that differs from the last one only here and there (a pulsing hand, a
// belt running) is drawn again only within the rectangle holding what changed, then copied to
// the window whole. A software renderer pays per pixel drawn, so a small change costs little.
// The camera, the size or the background changing, or anything appearing or going, redraws all.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Materials.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/ParticlePool.h"
#include "engine/render/gl/MeshBatch.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/ui/RichText.h"

namespace engine {
class Camera;
class Canvas;
class Graphic;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
}  // namespace engine

namespace engine::gl {

struct RenderStats {
  int boxes = 0;             // mesh part instances, particles included
  int translucentBoxes = 0;
  int quads = 0;             // interface and text quads
  int drawCalls = 0;         // of the last frame actually drawn (each redrawn rectangle counts its own)
  float redrawn = 0;         // share of the screen the last frame drawn redrew (1: all of it)
  int particles = 0;
  long long skippedFrames = 0;  // identical frames not drawn since start
};

class GlRenderer {
 public:
  GlRenderer() = default;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders, bakes the font and paints the icons; false (with log lines) when
  // something is missing.
  bool Init(const std::string& fontPath);
  // Draws the current engine's scenes into the framebuffer of this size (pixels); false when
  // the frame equals the last one drawn and nothing was drawn (see above).
  bool Render(int framebufferWidth, int framebufferHeight, bool force = false);
  // Writes the framebuffer just drawn as a PNG; false if it cannot be written.
  bool SaveScreenshot(const std::string& path, int width, int height) const;

  const RenderStats& Stats() const { return stats_; }
  // Needs a single-sampled window framebuffer (the copy cannot resolve into a multisampled one).
  void SetPartialRedraw(bool on) { partial_ = on; }

 private:
  void CollectMeshes(const Camera& camera);
  void CollectParticles(const Camera& camera);
  void CollectWorldTexts(const Camera& camera);
  void CollectCanvases(const Camera* camera);
  void CollectGraphic(const Graphic& graphic, bool world);
  // The offscreen frame of this size; false (partial redraw off) when it cannot be made.
  bool EnsureKeptFrame(int width, int height, bool& fresh);
  void DrawFrame(const Camera* camera, Color background, int width, int height);

  MeshBatch meshes_;
  UiBatch ui_;
  MeshLibrary library_;
  Materials materials_;
  ParticlePool particles_;
  RenderStats stats_;
  uint64_t lastHash_ = 0;
  bool drewOnce_ = false;
  float viewProj_[16] = {};
  bool partial_ = false;
  uint32_t keptFrame_ = 0, keptColor_ = 0, keptDepth_ = 0;
  int keptWidth_ = 0, keptHeight_ = 0;
  float keptViewProj_[16] = {};
  Color keptBackground_{};
  bool keptCamera_ = false;

  // Reused every frame, so a steady scene allocates nothing here.
  std::vector<MeshRenderer*> renderers_;
  std::vector<TextMesh*> worldTexts_;
  std::vector<ParticleSystem*> emitters_;
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<float, Canvas*>> worldCanvases_;
  std::vector<Graphic*> graphics_;
  RichText worldTextParse_;
};

}  // namespace engine::gl
