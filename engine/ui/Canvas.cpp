/*
 * Finds which canvas governs an object by walking up the parents, and derives render mode, camera,
 * pixel rectangle and scale from the root canvas found that way. Canvases enter a shared list in
 * UiRuntime when enabled and leave it when disabled or destroyed. DriveRoot turns the pixel
 * rectangle and scale into the root's RectTransform size and its Transform's pose. No walk is
 * cached here, so answers follow the hierarchy as it stands at the call.
 */
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine {
namespace {

// A disabled or dying canvas is treated as absent, so the walks built on this pass through it to
// the next canvas above.
Canvas* CanvasOn(const SceneObject& o) {
  Canvas* c = FindExact<Canvas>(o);
  return c && CountsInLayout(*c) ? c : nullptr;
}

// Starts at the parent, so a canvas never finds itself as the one above.
Canvas* CanvasAbove(const Transform& t) {
  for (const Transform* p = t.Parent(); p; p = p->Parent())
    if (Canvas* c = CanvasOn(p->GetSceneObject())) return c;
  return nullptr;
}

void Collect(const Transform& t, std::vector<Graphic*>& out) {
  const SceneObject& o = t.GetSceneObject();
  if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
  for (const auto& c : o.Components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && CountsInLayout(*g)) out.push_back(g);
  for (const Transform* child : t.Children()) Collect(*child, out);
}

// A divisor of almost zero gives v back undivided, so a flat parent scale or an empty pixel
// rectangle yields no infinity.
float SafeDivide(float v, float by) { return std::abs(by) > 1e-12f ? v / by : v; }

}  // namespace

bool CountsInLayout(const Component& c) {
  return c.IsEnabled() && !c.IsDestroying() && c.GetSceneObject().ActiveInHierarchy();
}

Canvas::~Canvas() {
  // The list holds raw pointers, so a canvas still registered must take itself out before its
  // memory goes.
  if (registered_)
    if (auto* r = UiRuntime::Find()) std::erase(r->canvases, this);
}

void Canvas::OnEnable() {
  GetTransform().TouchLayout();
  RectTransform::Ensure(GetSceneObject());
  // registered_ keeps a repeated enable from adding the canvas to the list twice.
  if (registered_) return;
  UiRuntime::Get().canvases.push_back(this);
  registered_ = true;
}

void Canvas::OnDisable() {
  GetTransform().TouchLayout();
  if (!registered_) return;
  std::erase(UiRuntime::Get().canvases, this);
  registered_ = false;
}

// Asked for on demand (perhaps while a scene is still being built), so nothing is passed over.
void Canvas::ForceUpdateCanvases() { UiRuntime::Get().UpdateLayout(true); }

const std::vector<Canvas*>& Canvas::AllCanvases() { return UiRuntime::Get().canvases; }

Canvas* Canvas::Nearest(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Canvas* c = CanvasOn(t->GetSceneObject())) return c;
  return nullptr;
}

// Hierarchy ------------------------------------------------------------------------------------

bool Canvas::IsRootCanvas() const { return CanvasAbove(GetTransform()) == nullptr; }

Canvas* Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Canvas* up = CanvasAbove(GetTransform()); up; up = CanvasAbove(up->GetTransform())) root = up;
  return root;
}

// Climbs until a canvas overrides sorting or has none above it: with root A, plain B and
// overriding C nested in turn, B sorts with A and C with itself.
const Canvas* Canvas::SortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting_) {
    const Canvas* up = CanvasAbove(c->GetTransform());
    if (!up) break;
    c = up;
  }
  return c;
}

RenderMode Canvas::EffectiveRenderMode() const {
  const Canvas* root = RootCanvas();
  // A camera that is missing or inactive makes the root an overlay. Callers rely on it: once
  // ScreenSpaceCamera is returned, worldCamera_ can be dereferenced without a null check.
  if (root->renderMode_ == RenderMode::ScreenSpaceCamera) {
    const Camera* cam = root->worldCamera_.Get();
    if (!cam || !cam->IsActiveAndEnabled()) return RenderMode::ScreenSpaceOverlay;
  }
  return root->renderMode_;
}

Camera* Canvas::EventCamera() const {
  const Canvas* root = RootCanvas();
  switch (root->EffectiveRenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera_.Get();
    case RenderMode::WorldSpace: {
      Camera* cam = root->worldCamera_.Get();
      return cam && cam->IsActiveAndEnabled() ? cam : Camera::Main();
    }
  }
  return nullptr;
}

Rect Canvas::PixelRect() const {
  const Canvas* root = RootCanvas();
  if (root->EffectiveRenderMode() == RenderMode::ScreenSpaceCamera) return root->worldCamera_->PixelRect();
  return Screen::PixelRect();
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { Collect(GetTransform(), out); }

// Scaling --------------------------------------------------------------------------------------

void Canvas::SetMatchWidthOrHeight(float m) {
  match_ = std::clamp(m, 0.0f, 1.0f);
  GetTransform().TouchLayout();
}

// For 1600x600 pixels against a reference of 800x600 the ratios are 2 and 1: Expand gives 1,
// Shrink gives 2, and matching gives 2 at weight 0, about 1.41 at 0.5 and 1 at 1.
float Canvas::ScaleFactorFor(Vector2 pixels) const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
  if (pixels.x <= 0 || pixels.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
  const float rx = pixels.x / referenceResolution_.x, ry = pixels.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::MatchWidthOrHeight:
      // In log space, so that halving one side and doubling the other cancel at a match of 0.5.
      return std::exp2(std::log2(rx) + (std::log2(ry) - std::log2(rx)) * match_);
    case ScreenMatchMode::Expand:
      return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
      return std::max(rx, ry);
  }
  return 1;
}

float Canvas::ScaleFactor() const {
  const Canvas* root = RootCanvas();
  if (root->renderMode_ == RenderMode::WorldSpace) return 1;
  return root->ScaleFactorFor(root->PixelRect().Size());
}

// Driving the root -----------------------------------------------------------------------------

bool Canvas::DrivesLayout() const { return renderMode_ != RenderMode::WorldSpace && IsRootCanvas(); }

Vector2 Canvas::DriveRoot(RectTransform& rt) const {
  const Rect px = PixelRect();
  const float scale = ScaleFactorFor(px.Size());
  // A canvas unit spans scale pixels, so 1920x1080 at scale 2 makes a canvas of 960x540 units.
  const Vector2 size{px.width / scale, px.height / scale};
  rt.anchorMin_ = {0, 0};
  rt.anchorMax_ = {0, 0};
  rt.pivot_ = {0.5f, 0.5f};
  rt.sizeDelta_ = size;
  rt.size_ = size;
  // Should the canvas stop driving (world space, or nested under another canvas), the
  // RectTransform takes the Transform's position as it finds it.
  rt.hasWritten_ = false;

  Transform& t = GetTransform();
  float worldScale = scale;
  if (EffectiveRenderMode() == RenderMode::ScreenSpaceCamera) {
    const Camera& cam = *worldCamera_;
    const Transform& ct = cam.GetTransform();
    // World units per pixel on the plane: the view's height there over the pixel height.
    const float viewHeight =
        cam.Orthographic() ? 2 * cam.OrthographicSize()
                           : 2 * planeDistance_ * std::tan(cam.FieldOfView() * 0.5f * std::numbers::pi_v<float> / 180);
    // An orthographic size of 5 shows 10 units; over 1000 pixels that is 0.01 per pixel, so at
    // scale 2 a canvas unit is 0.02 world units.
    worldScale = scale * SafeDivide(viewHeight, px.height);
    t.SetPosition(ct.Position() + ct.Forward() * planeDistance_);
    t.SetRotation(ct.Rotation());
  } else {
    const Vector2 c = px.Center();
    t.SetPosition({c.x, c.y, 0});
    t.SetRotation(Quaternion::Identity());
  }
  // Dividing by the parent's scale cancels it: a wanted world scale of 2 under a parent scaled by
  // 4 needs a local 0.5.
  const Transform* parent = t.Parent();
  const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
  t.SetLocalScale({SafeDivide(worldScale, parentScale.x), SafeDivide(worldScale, parentScale.y),
                   SafeDivide(worldScale, parentScale.z)});
  return size;
}

}  // namespace engine
