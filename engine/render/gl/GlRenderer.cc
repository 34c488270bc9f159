/*
 * Turns the scenes' meshes, particles, texts and canvases into two batches, one for mesh instances
 * and one for interface quads, and draws them with GL. Render drives everything: it clears both
 * batches, lets the Collect methods refill them, hashes the result and then either skips the frame
 * or hands it to DrawFrame. The collecting order matters, because world texts and world canvases
 * must enter the interface batch before BeginScreen, and screen canvases after it. With partial
 * redraw on, the batches and the kept* members remember the last drawn frame, and the differences
 * decide which rectangles of the offscreen copy are painted again.
 */
#include "engine/render/gl/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ChangedArea.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::gl {
namespace {

// Column-major 4x4 of the camera's view and projection; view space looks along +z (the
// engine's left-handed convention), clip depth -1 at the near plane.
void ViewProjection(const Camera& camera, float aspect, float out[16]) {
  // The view matrix undoes the camera's pose: its columns are the world axes turned by the inverse
  // rotation, and its translation is the negated camera position turned the same way.
  const Transform& t = camera.GetTransform();
  const Quaternion inv = t.Rotation().Inverse();
  const Vector3 pos = t.Position();
  const Vector3 ax = inv * Vector3{1, 0, 0}, ay = inv * Vector3{0, 1, 0}, az = inv * Vector3{0, 0, 1};
  const Vector3 tr = inv * (pos * -1.0f);
  const float view[16] = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, tr.x, tr.y, tr.z, 1};
  const float n = camera.NearClipPlane(), f = camera.FarClipPlane();
  float proj[16] = {};
  if (camera.Orthographic()) {
    const float h = camera.OrthographicSize();
    proj[0] = 1.0f / (h * aspect);
    proj[5] = 1.0f / h;
    proj[10] = 2.0f / (f - n);
    // Maps view depth n to -1 and f to 1: at z = n, (2n - f - n) / (f - n) = -1. Equal near and
    // far planes would divide by zero here and in the perspective branch.
    proj[14] = -(f + n) / (f - n);
    proj[15] = 1;
  } else {
    // The field of view is the full vertical angle in degrees, so dividing by 360 halves it while
    // converting to radians: 60 degrees gives tan(30°) = 0.577 and fy = 1.732.
    const float fy = 1.0f / std::tan(camera.FieldOfView() * 3.14159265f / 360.0f);
    proj[0] = fy / aspect;
    proj[5] = fy;
    proj[10] = (f + n) / (f - n);
    // Clip w becomes the view depth itself, positive ahead of the camera. At z = n clip z is -n,
    // which the divide by w turns into -1; at z = f it comes to 1.
    proj[11] = 1;
    proj[14] = -2.0f * f * n / (f - n);
  }
  // Projection times view, both column-major: element (r, c) sits at c * 4 + r. Swapping the
  // factors would project before moving into view space.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += proj[k * 4 + r] * view[c * 4 + k];
      out[c * 4 + r] = s;
    }
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
uint64_t HashFloats(uint64_t h, const float* f, size_t n) {
  // Hashes the bit patterns, one 32-bit word per step, so any changed bit counts: 0.0 and -0.0
  // hash differently although they compare equal. The order of the values matters too.
  for (size_t i = 0; i < n; ++i) h = (h ^ __builtin_bit_cast(uint32_t, f[i])) * 0x100000001B3ull;
  return h;
}

constexpr Color kSparkColor{1.0f, 0.92f, 0.55f, 1};

}  // namespace

// Stops at the first failure: the font is not attempted when the mesh batch fails to start.
bool GlRenderer::Init(const std::string& fontPath) { return meshes_.Init() && ui_.Init(fontPath); }

bool GlRenderer::Render(int width, int height, bool force) {
  // The counters restart each frame, except the running total of skipped frames. The previous draw
  // count is put back only if this frame is skipped.
  const long long skipped = stats_.skippedFrames;
  const int lastDraws = stats_.drawCalls;
  stats_ = {};
  stats_.skippedFrames = skipped;
  const Camera* camera = Camera::Main();
  const Color background = camera ? camera->BackgroundColor() : Color{0.1f, 0.1f, 0.12f, 1};

  // After the first frame, so it is not held up by an icon it does not show.
  if (drewOnce_) ui_.PaintNextIcon();
  meshes_.Clear();
  ui_.Clear();
  if (camera) {
    // A height of 0 is raised to 1 so the aspect ratio does not divide by zero.
    ViewProjection(*camera, static_cast<float>(width) / static_cast<float>(std::max(height, 1)), viewProj_);
    CollectMeshes(*camera);
    CollectParticles(*camera);
    CollectWorldTexts(*camera);
  }
  // Nothing after this adds mesh instances; the canvases only fill the interface batch. The counts
  // and the hash below therefore see the finished batch.
  meshes_.Finish();
  CollectCanvases(camera);
  stats_.boxes = static_cast<int>(meshes_.Count());
  stats_.translucentBoxes = static_cast<int>(meshes_.TranslucentCount());
  stats_.quads = static_cast<int>(ui_.QuadCount());
  stats_.particles = particles_.Alive();

  uint64_t h = 1469598103934665603ull;
  h = meshes_.Hash(h);
  h = ui_.Hash(h);
  h = HashFloats(h, viewProj_, 16);
  // Without a camera viewProj_ keeps its earlier values, so the last entry is what tells a frame
  // with a camera from one without.
  const float extra[6] = {static_cast<float>(width), static_cast<float>(height), background.r, background.g, background.b,
                          camera ? 1.0f : 0.0f};
  h = HashFloats(h, extra, 6);
  // drewOnce_ guards the first frame, when lastHash_ holds no drawn frame's hash. A skipped frame
  // has still taken pending particles and advanced the pool, because collecting comes before this
  // test.
  if (!force && drewOnce_ && h == lastHash_) {
    ++stats_.skippedFrames;
    stats_.drawCalls = lastDraws;
    return false;
  }
  lastHash_ = h;
  drewOnce_ = true;

  bool fresh = false;
  // The offscreen buffers are created only when partial redraw is on. If they cannot be made, the
  // frame is drawn whole, straight to the window.
  if (!partial_ || !EnsureKeptFrame(width, height, fresh)) {
    DrawFrame(camera, background, width, height);
    stats_.redrawn = 1;
    return true;
  }
  ChangedArea area(width, height);
  // The kept values describe the frame now in the offscreen buffer. A moved camera shifts every
  // pixel, so comparing single instances would be pointless then. Background alpha is left out
  // because DrawFrame clears with alpha 1.
  const bool sameView = keptCamera_ == (camera != nullptr) && std::equal(viewProj_, viewProj_ + 16, keptViewProj_) &&
                        background.r == keptBackground_.r && background.g == keptBackground_.g &&
                        background.b == keptBackground_.b;
  // A fresh buffer has undefined contents, so no part of it can be reused.
  if (force || fresh || !sameView) {
    area.AddAll();
  } else {
    meshes_.AddChanges(viewProj_, area);
    ui_.AddChanges(camera ? viewProj_ : nullptr, area);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, keptFrame_);
  if (area.All()) {
    DrawFrame(camera, background, width, height);
  } else {
    // Each rectangle is drawn whole within its scissor: what lies in it is drawn again in full.
    glEnable(GL_SCISSOR_TEST);
    // The scissor also limits glClear, so pixels outside the rectangle keep the last frame's
    // image. The viewport stays full size, which makes the geometry land on the same pixels as in
    // a whole draw.
    for (int i = 0; i < area.RectCount(); ++i) {
      const ChangedArea::PixelRect r = area.RectAt(i);
      if (r.width <= 0 || r.height <= 0) continue;
      glScissor(r.x, r.y, r.width, r.height);
      DrawFrame(camera, background, width, height);
    }
    // Must be off before the copy to the window, since the scissor test clips glBlitFramebuffer as
    // well.
    glDisable(GL_SCISSOR_TEST);
  }
  stats_.redrawn = area.Share();
  // Only now do the batches become the reference for the next comparison. Doing this before
  // AddChanges would compare the frame with itself and find nothing to redraw.
  meshes_.KeepAsLast();
  ui_.KeepAsLast();
  std::copy(viewProj_, viewProj_ + 16, keptViewProj_);
  keptBackground_ = background;
  keptCamera_ = camera != nullptr;
  // The window's buffer gets the whole kept frame: what it held before the swap is undefined.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, keptFrame_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the window framebuffer bound for both reading and drawing, so a following
  // SaveScreenshot reads the copied frame.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

bool GlRenderer::EnsureKeptFrame(int width, int height, bool& fresh) {
  fresh = false;
  // Same size: the buffers and their contents are reused, and fresh stays false so the caller may
  // redraw only parts.
  if (keptFrame_ && keptWidth_ == width && keptHeight_ == height) return true;
  if (!keptFrame_) {
    glGenFramebuffers(1, &keptFrame_);
    glGenRenderbuffers(1, &keptColor_);
    glGenRenderbuffers(1, &keptDepth_);
  }
  // A resize gives the existing renderbuffers new storage instead of creating new names. This
  // discards their contents, hence fresh at the end.
  glBindRenderbuffer(GL_RENDERBUFFER, keptColor_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, keptDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, keptFrame_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, keptColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, keptDepth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("renderer: no offscreen frame; every frame is drawn whole");
    // Turning the option off here keeps later frames from trying, and logging, again.
    partial_ = false;
    return false;
  }
  keptWidth_ = width, keptHeight_ = height;
  fresh = true;
  return true;
}

void GlRenderer::DrawFrame(const Camera* camera, Color background, int width, int height) {
  glViewport(0, 0, width, height);
  glClearColor(background.r, background.g, background.b, 1);
  // glClear respects the depth mask. If it were left off by earlier drawing, old depths would
  // survive and hide parts of the new frame.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  int draws = 0;
  if (camera) {
    MeshDrawSettings s{};
    std::copy(viewProj_, viewProj_ + 16, s.viewProj);
    // Light from above, a little from the camera's side and the left, so tops, fronts and
    // sides of a box each get their own shade.
    const float lx = 0.45f, ly = -0.8f, lz = 0.38f, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Scaled to unit length: the raw vector is about 0.993 long. It points the way the light
    // travels, so y is negative.
    s.light[0] = lx / ll;
    s.light[1] = ly / ll;
    s.light[2] = lz / ll;
    const Vector3 eye = camera->GetTransform().Position();
    s.eye[0] = eye.x;
    s.eye[1] = eye.y;
    s.eye[2] = eye.z;
    s.fogStart = 110;
    s.fogEnd = 320;
    // The fog shares the clear colour, so distant meshes blend towards the background instead of
    // standing out against it.
    s.fogColor[0] = background.r;
    s.fogColor[1] = background.g;
    s.fogColor[2] = background.b;
    draws += meshes_.Draw(s);
  }
  // Drawn after the meshes, because world texts and canvases are depth-tested against what the
  // meshes wrote. A null matrix stands for a frame without a camera.
  draws += ui_.Draw(camera ? viewProj_ : nullptr, width, height);
  // Adds rather than assigns, since Render calls this once per changed rectangle: three rectangles
  // of 8 draws each report 24.
  stats_.drawCalls += draws;
}

void GlRenderer::CollectMeshes(const Camera& camera) {
  renderers_.clear();
  FindObjectsOfType(renderers_);
  const Vector3 eye = camera.GetTransform().Position();
  for (const MeshRenderer* r : renderers_) {
    // A renderer without a mesh only holds a material for others to copy.
    if (!r->IsEnabled() || r->mesh.empty()) continue;
    const MeshShape& shape = library_.Shape(r->mesh);
    // An empty material name falls back to the mesh name, so a mesh can have a look of its own
    // without naming it twice.
    const MaterialLook& look = materials_.Look(r->material.empty() ? r->mesh : r->material);
    const Transform& t = r->GetTransform();
    const Vector3 p = t.Position();
    const Quaternion q = t.Rotation();
    const Vector3 scale = t.LossyScale();
    for (const MeshPart& part : shape.parts) {
      // Scale first, then rotation, then position. With position (10, 0, 0), no rotation, scale
      // (2, 1, 1) and part offset (0.5, 0, 0), the part is centred at (11, 0, 0).
      const Vector3 at = p + q * Scale(part.offset, scale);
      const Vector3 size = Scale(part.size, scale);
      const Color c = Mul(look.SlotColor(part.slot), r->color);
      const bool body = part.slot == MaterialSlot::Body;
      // Glow parts shine fully, body parts by the material's own amount, and accent and dark parts
      // not at all.
      const float emission = part.slot == MaterialSlot::Glow ? 1.0f : body ? look.bodyEmission : 0.0f;
      // Stripes go on body parts only. The scroll is multiplied by the same factor 2, so a texture
      // offset of 0.25 becomes 0.5; without stripes both values are 0.
      const float stripes = look.stripes && body ? 2.0f : 0.0f;
      MeshInstance m{{at.x, at.y, at.z}, {q.x, q.y, q.z, q.w}, {size.x, size.y, size.z}, {c.r, c.g, c.b, c.a},
                     {emission, stripes, stripes > 0 ? r->textureOffset.y * stripes : 0.0f, 0}};
      const Vector3 d = at - eye;
      // Either the material or the final alpha makes a part translucent, so a tint of alpha 0.5
      // moves an opaque mesh into the blended group. The squared distance is enough for ordering
      // and saves a square root.
      meshes_.Add(part.primitive, m, look.translucent || c.a < 0.99f, d.x * d.x + d.y * d.y + d.z * d.z);
    }
  }
}

void GlRenderer::CollectParticles(const Camera&) {
  emitters_.clear();
  FindObjectsOfType(emitters_);
  for (ParticleSystem* e : emitters_) {
    // Taking clears the emitter's count, so a burst is spawned once, even if the full pool drops
    // some of it.
    const int n = e->TakePending();
    // Six pieces per emitted particle, at most 24 per emitter and frame: 1 gives 6, 3 give 18, and
    // 4 or more give 24.
    if (n > 0) particles_.Spawn(e->GetTransform().Position(), std::min(n * 6, 24), kSparkColor);
  }
  // Runs after spawning, so new particles already age in their first frame. It advances once per
  // Render call with a camera; calling Render twice in one frame would move them twice.
  particles_.Update(Time::UnscaledDeltaTime());
  for (int i = 0; i < particles_.Alive(); ++i) {
    const ParticlePool::Particle& p = particles_.At(i);
    const float s = ParticlePool::CurrentSize(p);
    MeshInstance m{{p.position.x, p.position.y, p.position.z}, {0, 0, 0, 1}, {s, s, s}, {p.color.r, p.color.g, p.color.b, 1},
                   {1, 0, 0, 0}};
    // Particles go in as opaque, so they need no distance for sorting.
    meshes_.Add(Primitive::Box, m, false, 0);
  }
}

void GlRenderer::CollectWorldTexts(const Camera& camera) {
  worldTexts_.clear();
  FindObjectsOfType(worldTexts_);
  const Transform& ct = camera.GetTransform();
  const Vector3 eye = ct.Position(), right = ct.Right(), up = ct.Up(), forward = ct.Forward();
  const float lineRatio = ui_.Metrics().lineHeight / ui_.Metrics().bakeSize;
  for (const TextMesh* t : worldTexts_) {
    if (!t->IsEnabled() || t->text.empty()) continue;
    const Vector3 p = t->GetTransform().Position();
    const Vector3 toEye = eye - p;
    // toEye points back at the camera, so the sign is flipped to get the depth ahead of it. Texts
    // at or before the near plane are dropped.
    const float depth = -(toEye.x * forward.x + toEye.y * forward.y + toEye.z * forward.z);
    if (depth <= camera.NearClipPlane()) continue;
    // A line of world text stands about half a unit tall.
    const float size = 0.5f * t->GetTransform().LossyScale().y;
    Vector3 at = p, textRight = right, textUp = up;
    if (t->faceCamera) {
      // Pulled a little toward the eye, so the surface it labels does not cut through it.
      const float distance = toEye.Length();
      // Moves 0.4 units, but at most half the way: from 10 units away it moves 0.4, from 0.6 units
      // only 0.3, so the label cannot pass the eye.
      if (distance > 0) at = p + toEye * (std::min(0.4f, distance * 0.5f) / distance);
    } else if (!TextAxesOnSurface(t->GetTransform().Up(), right, forward, textRight, textUp)) {
      continue;  // the surface is seen edge-on
    }
    Color color = t->color;
    if (!t->material.empty()) color = Mul(color, materials_.Look(t->material).slots[0]);
    worldTextParse_.Parse(t->text, size);
    TextBox box;
    // Wrapping stays off, so the width only has to give the text a centre. At size 0.5 the box is
    // 20 units wide.
    box.width = size * 40;
    box.height = size * lineRatio;
    box.fontSize = size;
    box.alignment = static_cast<int>(TextAlignment::Center);
    // The plane starts at the box's bottom-left corner, so half the box is subtracted in each
    // direction to centre the text on its point.
    const UiPlane plane{at - textRight * (box.width * 0.5f) - textUp * (box.height * 0.5f), textRight, textUp};
    ui_.Text(worldTextParse_, box, plane, color);
  }
}

void GlRenderer::CollectCanvases(const Camera* main) {
  canvases_.clear();
  worldCanvases_.clear();
  const Vector3 eye = main ? main->GetTransform().Position() : Vector3{};
  const Vector3 forward = main ? main->GetTransform().Forward() : Vector3{0, 0, 1};
  for (Canvas* c : Canvas::AllCanvases()) {
    // Only root canvases are walked here, each gathering its graphics through CollectGraphics.
    if (!c->IsRootCanvas()) continue;
    if (c->EffectiveRenderMode() == RenderMode::WorldSpace) {
      if (!main) continue;
      const Vector3 d = c->GetTransform().Position() - eye;
      // Tests the canvas's own position only, so a canvas is kept or dropped as a whole by that
      // point.
      if (d.x * forward.x + d.y * forward.y + d.z * forward.z <= main->NearClipPlane()) continue;
      worldCanvases_.push_back({d.x * d.x + d.y * d.y + d.z * d.z, c});
    } else {
      canvases_.push_back(c);
    }
  }
  // World canvases far to near, so nearer buttons blend over farther ones.
  std::stable_sort(worldCanvases_.begin(), worldCanvases_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, c] : worldCanvases_) {
    graphics_.clear();
    c->CollectGraphics(graphics_);
    for (const Graphic* g : graphics_) CollectGraphic(*g, true);
  }
  // Separates the depth-tested world quads gathered so far from the screen quads that follow.
  // World graphics added after this call would end up among the screen ones.
  ui_.BeginScreen();
  // Camera canvases first (by camera depth, then order, then far to near), overlays on top.
  auto key = [](const Canvas* c) {
    const bool overlay = c->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
    const Camera* cam = c->EventCamera();
    float distance = 0;
    // Negated so that ascending order draws the far canvas first: -20 sorts before -5. Overlays
    // keep 0 here and for camera depth, so only their sorting order counts, and ties keep the
    // order they were gathered in.
    if (cam && !overlay) distance = -(c->GetTransform().Position() - cam->GetTransform().Position()).Length();
    return std::make_tuple(overlay ? 1 : 0, cam && !overlay ? cam->Depth() : 0.0f, c->SortingOrder(), distance);
  };
  std::stable_sort(canvases_.begin(), canvases_.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
  for (const Canvas* c : canvases_) {
    graphics_.clear();
    c->CollectGraphics(graphics_);
    for (const Graphic* g : graphics_) CollectGraphic(*g, false);
  }
}

void GlRenderer::CollectGraphic(const Graphic& graphic, bool world) {
  const RectTransform* rt = graphic.GetRectTransform();
  if (!rt) return;
  const Color color = graphic.DrawColor();
  // Less than one step of an 8-bit channel (1/255 is about 0.0039), so skipping it loses nothing
  // visible.
  if (color.a <= 0.003f) return;
  const RectTransform::Corners corners = rt->WorldCorners();
  // Bottom-left, top-left, top-right, bottom-right: world points, or screen pixels at z 0.
  Vector3 c[4];
  if (world) {
    for (int i = 0; i < 4; ++i) c[i] = corners[static_cast<size_t>(i)];
  } else {
    const Camera* camera = rt->EventCamera();
    for (int i = 0; i < 4; ++i) {
      // One corner behind the camera drops the whole graphic, because the perspective divide would
      // mirror that corner and distort the quad.
      if (camera && camera->WorldToScreenPoint(corners[static_cast<size_t>(i)]).z <= 0) return;
      const Vector2 s = WorldToScreenPoint(camera, corners[static_cast<size_t>(i)]);
      c[i] = {s.x, s.y, 0};
    }
  }
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    // Counter-clockwise from the bottom-left.
    Vector3 q[4] = {c[0], c[3], c[2], c[1]};
    // Cuts the quad to the filled share by moving one edge. An amount of 1 or more keeps the full
    // quad, and so does a fill method other than the two handled here.
    if (image->Type() == ImageType::Filled && image->FillAmount() < 1) {
      const float a = image->FillAmount();
      if (a <= 0) return;
      const bool reversed = image->GetFillOrigin() == 1;
      if (image->GetFillMethod() == FillMethod::Horizontal) {
        if (!reversed) {
          // Moves the right edge: with a = 0.25 and a quad from x = 0 to 200, the right corners
          // land at 50.
          q[1] = c[0] + (c[3] - c[0]) * a;
          q[2] = c[1] + (c[2] - c[1]) * a;
        } else {
          // The left edge moves instead: with the same numbers it lands at 150, leaving the
          // rightmost quarter.
          q[0] = c[3] + (c[0] - c[3]) * a;
          q[3] = c[2] + (c[1] - c[2]) * a;
        }
      } else if (image->GetFillMethod() == FillMethod::Vertical) {
        if (!reversed) {
          q[3] = c[0] + (c[1] - c[0]) * a;
          q[2] = c[3] + (c[2] - c[3]) * a;
        } else {
          // The bottom edge moves up, so the filled share hangs from the top.
          q[0] = c[1] + (c[0] - c[1]) * a;
          q[1] = c[2] + (c[3] - c[2]) * a;
        }
      }
    }
    if (!image->HasSprite()) {
      ui_.Quad(q, color);
      return;
    }
    // A negative index means the sprite name has no icon. Such images get the shared panel
    // picture, coloured by the tint looked up for their sprite name.
    const int icon = IconAtlas::IndexOfName(image->Sprite());
    if (icon >= 0)
      ui_.IconQuad(q, icon, color);
    else
      ui_.IconQuad(q, IconAtlas::kPanel, Mul(color, materials_.SpriteTint(image->Sprite())));
    return;
  }
  if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    if (text->GetText().empty()) return;
    const Rect r = rt->GetRect();
    // Both sizes are divisors below, so an empty rectangle has to leave here.
    if (r.width <= 0 || r.height <= 0) return;
    // The axes are the quad's edges per unit of the rectangle: a 150-unit width covering 300
    // pixels gives 2 pixels per unit. Layout thus works in the rectangle's own units, while scale
    // and rotation come from the plane.
    const UiPlane plane{c[0], (c[3] - c[0]) * (1.0f / r.width), (c[1] - c[0]) * (1.0f / r.height)};
    TextBox box;
    box.width = r.width;
    box.height = r.height;
    box.fontSize = text->FontSize();
    box.alignment = static_cast<int>(text->Alignment());
    box.wrap = text->WordWrap();
    box.autoSize = text->AutoSize();
    box.minSize = text->FontSizeMin();
    box.maxSize = text->FontSizeMax();
    ui_.Text(text->Parsed(), box, plane, color);
  }
}

bool GlRenderer::SaveScreenshot(const std::string& path, int width, int height) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Reads whatever framebuffer is bound, so call this after Render and before the swap, which
  // leaves the back buffer undefined.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom to top; PNG rows top to bottom.
  stbi_flip_vertically_on_write(1);
  // The window is opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const int ok = stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4);
  // The flip is a global setting of the image writer; left on, it would turn later images written
  // elsewhere upside down.
  stbi_flip_vertically_on_write(0);
  if (!ok) Log::Error("screenshot: cannot write " + path);
  return ok != 0;
}

}  // namespace engine::gl
