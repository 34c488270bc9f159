#pragma once
// The layout rectangle of a UI object, relative to its parent's rectangle.
//
// Anchors (anchorMin, anchorMax) are fractions of the parent's rectangle; equal anchors pin the
// object to a point of the parent, different ones stretch it with the parent. The pivot is the
// fraction of the object's own rectangle that its position refers to and that it scales and
// turns about. sizeDelta is the size beyond the anchors' span (the plain size for equal
// anchors); anchoredPosition is the pivot's offset from the anchor reference point (the point
// between the anchors at the pivot's fractions).
//
// The object's Transform carries the result: its local position x, y is the pivot's position
// in the parent's space, its rotation and scale turn and scale the rectangle. Whoever moves the
// Transform directly (a tween, SetPosition at a screen point) moves the rectangle: the anchored
// position follows. When the parent's rectangle changes, the anchored position is kept and the
// Transform moves with its anchors. Reading a RectTransform brings its Transform up to date
// (it may move the Transform to follow a resized parent); the UI also refreshes every canvas
// at the input phase of each frame (Canvas::ForceUpdateCanvases does it on demand).
//
// Units: canvas units. On a screen-space canvas one unit is ScaleFactor() screen pixels, and
// the world position of a UI object on an overlay canvas is its screen point in pixels.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {

class Canvas;
class SceneObject;

enum class RectAxis : uint8_t { Horizontal, Vertical };

class RectTransform final : public Component {
 public:
  RectTransform() = default;

  // The object's RectTransform, added if it has none.
  static RectTransform& Ensure(SceneObject& object);

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the anchors' span).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Anchors (0,0)-(1,1), zero offsets: fill the parent.
  void Stretch();

  // The rectangle in the object's local space, relative to the pivot.
  Rect GetRect() const;
  Vector2 Size() const { return GetRect().Size(); }
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  using Corners = std::array<Vector3, 4>;
  Corners LocalCorners() const;
  Corners WorldCorners() const;
  // The bounding rectangle in the root canvas's units, origin at its bottom-left corner.
  Rect CanvasRect() const;
  // The bounding rectangle on screen, in pixels from the bottom-left corner.
  Rect ScreenRect() const;

  // The nearest canvas at or above this object, and the top of that canvas chain (enabled
  // canvases on active objects only); null outside any canvas.
  Canvas* GetCanvas() const;
  Canvas* RootCanvas() const;
  // The camera through which the screen sees this rectangle: null for overlay canvases.
  Camera* EventCamera() const;

  // Where the screen point's line of sight crosses the rectangle's plane, in its local space
  // (and in world space, with the distance from the camera). False if the plane is edge-on,
  // behind the camera, or the rectangle is scaled flat.
  bool ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local, Vector3* world = nullptr,
                               float* distance = nullptr) const;
  bool ContainsScreenPoint(Vector2 screen, const Camera* camera) const;
  bool ContainsScreenPoint(Vector2 screen) const { return ContainsScreenPoint(screen, EventCamera()); }

  // True when a root screen-space canvas on this object sets its size and pose.
  bool IsDrivenByCanvas() const;

  void Awake() override { GetTransform().WatchLayout(); }

 private:
  friend class Canvas;
  friend class EventSystem;
  friend class UiRuntime;

  // Hit testing on the layout as it stands (callers refresh first): where the screen point's
  // line of sight meets the rectangle's plane, in local space, and how far along the ray.
  bool LocalHit(Vector2 screen, const Camera* camera, Vector2& local, Vector3* world, float* distance) const;
  // The ray carried into local space down the Transform chain in one walk; false if a level
  // is scaled flat in x or y.
  bool RayToLocal(const Ray& ray, Vector3& origin, Vector3& direction) const;
  Rect CurrentRect() const { return LocalRect(size_); }

  // Brings this rectangle and those above it up to date; returns GetRect().
  Rect Refresh() const;
  // This rectangle alone, given its parent's (already current) rectangle.
  Rect RefreshWithin(const Rect& parentRect) const;
  Rect LocalRect(Vector2 size) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Refreshes the subtree below t top-down (active objects only), given t's rectangle (an
  // empty one when t has no RectTransform).
  static void RefreshSubtree(const Transform& t, const Rect& rect);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // The anchored position, and what this rectangle last wrote into the Transform (so a change
  // made by someone else can be told apart). Updated by reads, hence mutable.
  mutable Vector2 anchored_;
  mutable Vector2 written_;
  mutable Vector2 size_;
  mutable bool hasWritten_ = false;
};

// A world point as a screen point through camera; null camera: an overlay canvas, whose world
// units are screen pixels.
Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);

}  // namespace engine
