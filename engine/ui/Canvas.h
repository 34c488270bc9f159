#pragma once
// The root of a UI tree: where it is drawn, in which order, and at which scale.
//
// Render modes:
// - ScreenSpaceOverlay: drawn over every camera's image. The canvas covers the screen; its
//   Transform sits at the screen centre with the scale factor as its scale, so world positions
//   under it are screen pixels (origin bottom-left).
// - ScreenSpaceCamera: drawn by WorldCamera() on a plane PlaneDistance() in front of it, covering
//   that camera's pixel rectangle; the canvas follows the camera. Without a camera it behaves as
//   an overlay, as the common engines do.
// - WorldSpace: an ordinary object in the scene; its RectTransform and Transform are authored.
//
// Scaling (screen-space root canvases): ConstantPixelSize uses ConstantScaleFactor();
// ScaleWithScreenSize compares the screen with ReferenceResolution() and, with
// MatchWidthOrHeight, blends the width and height ratios logarithmically by the match weight
// (0 = follow the width, 1 = follow the height), so a layout authored at 1080x1920 keeps its
// proportions from 540x960 to tall phones. Expand and Shrink take the smaller or larger ratio.
//
// Draw and hit order: overlay canvases above camera-drawn ones; among camera-drawn ones the
// higher camera depth; then the higher SortingOrder() of the sorting canvas (a nested canvas
// sorts on its own only with OverrideSorting(), otherwise with its parent canvas); within one
// sorting canvas later objects in the hierarchy (depth first, later siblings) on top; between
// canvases of equal order, the nearer to the camera, then the later in the hierarchy.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {

class Graphic;
class RectTransform;
class SceneObject;

enum class RenderMode : uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode : uint8_t { MatchWidthOrHeight, Expand, Shrink };

class Canvas final : public Component {
 public:
  Canvas() = default;
  explicit Canvas(RenderMode mode) : renderMode_(mode) {}
  ~Canvas() override;

  // Brings every enabled canvas's layout up to date (safe areas first).
  static void ForceUpdateCanvases();
  // Enabled canvases on active objects, in the order they were enabled.
  static const std::vector<Canvas*>& AllCanvases();
  // The nearest canvas at or above the object (see CountsInLayout), or null.
  static Canvas* Nearest(const SceneObject& object);

  // Each setting that places or scales the tree has it laid out anew.
  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    GetTransform().TouchLayout();
  }
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    GetTransform().TouchLayout();
  }
  float PlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) {
    planeDistance_ = d;
    GetTransform().TouchLayout();
  }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool b) { overrideSorting_ = b; }

  CanvasScaleMode ScaleMode() const { return scaleMode_; }
  void SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    GetTransform().TouchLayout();
  }
  float ConstantScaleFactor() const { return constantScale_; }
  void SetConstantScaleFactor(float s) {
    constantScale_ = s > 0 ? s : 1.0f;
    GetTransform().TouchLayout();
  }
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) {
    referenceResolution_ = r;
    GetTransform().TouchLayout();
  }
  ScreenMatchMode MatchMode() const { return matchMode_; }
  void SetMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    GetTransform().TouchLayout();
  }
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // The scale rule alone, for a screen (or camera rectangle) of this size.
  float ScaleFactorFor(Vector2 pixels) const;
  // Screen pixels per canvas unit now: the root canvas's rule on its current pixel rectangle
  // (1 for world-space roots).
  float ScaleFactor() const;

  bool IsRootCanvas() const;
  Canvas* RootCanvas() const;
  // The canvas whose SortingOrder places this one: itself if root or overriding, else its
  // parent canvas's sorting canvas.
  const Canvas* SortingCanvas() const;
  // The root's mode, with a camera-space root lacking a camera counted as an overlay.
  RenderMode EffectiveRenderMode() const;
  // The camera through which the screen sees this canvas: null for overlays, the world camera
  // for camera space, the world camera or else Camera::Main() for world space.
  Camera* EventCamera() const;
  // The pixels a screen-space root covers (the screen, or its camera's pixel rectangle).
  Rect PixelRect() const;

  // The graphics under this canvas (nested canvases included), enabled and on active objects,
  // in draw order within it: depth first, parents before children, earlier siblings first.
  void CollectGraphics(std::vector<Graphic*>& out) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RectTransform;

  // True when this is a root screen-space canvas that sets its own RectTransform and pose.
  bool DrivesLayout() const;
  // Sets the root rectangle and the Transform for the current screen; returns the size.
  Vector2 DriveRoot(RectTransform& rt) const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
  float constantScale_ = 1;
  Vector2 referenceResolution_{800, 600};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0;
  bool registered_ = false;
};

// True if the component is enabled, not being destroyed, and its object is active in the
// hierarchy. Unlike IsActiveAndEnabled it holds before Awake, so layouts built inside a scene
// load or a template see their canvases and groups at once.
bool CountsInLayout(const Component& c);

}  // namespace engine
