#pragma once
// Cameras, the screen they draw to, and the conversions between world, viewport and screen.
//
// Conventions (those of the common engines):
// - Screen points are in pixels with the origin at the bottom-left corner of the screen, x to
//   the right, y up. Viewport points are normalised to the camera's own rectangle: (0, 0) its
//   bottom-left, (1, 1) its top-right.
// - The z of a screen or viewport point is the depth in front of the camera, in world units
//   along the camera's forward axis (its local +z). Negative z means behind the camera; such
//   points project mirrored, as they do in the common engines.
// - The camera's scale is ignored; only its world position and rotation count.
// - The screen size is the platform's (Platform::Device()) unless Screen::SetSize overrides it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

// An axis-aligned rectangle: position of its minimum corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included on both sides, so a point on the border of two touching rectangles is in
  // both (hit tests then take the topmost).
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// The screen of the current engine. Overrides live with the engine, so each test's engine
// starts from the platform's facts.
class Screen {
 public:
  static int Width();
  static int Height();
  // The whole screen in pixels, origin bottom-left: {0, 0, Width(), Height()}.
  static Rect PixelRect();
  static float Dpi();
  // Replaces the platform's screen size (headless runs, a resized window); ClearSize undoes it.
  static void SetSize(int width, int height);
  static void ClearSize();
  // The part of the screen not covered by notches and system bars, in screen pixels. The
  // whole screen unless the platform or a test sets it.
  static Rect SafeArea();
  static void SetSafeArea(Rect pixels);
  static void ClearSafeArea();
};

enum class Projection : uint8_t { Perspective, Orthographic };
enum class CameraClearFlags : uint8_t { SolidColor, Depth, Nothing };

class Camera final : public Component {
 public:
  static constexpr std::string_view kDefaultMainTag = "MainCamera";

  ~Camera() override;

  // The first enabled camera (in the order cameras were enabled) on an active object tagged
  // MainTag(), or null. The tag is configurable per engine so a game may use its own.
  static Camera* Main();
  static const std::string& MainTag();
  static void SetMainTag(std::string tag);
  // The first enabled camera on an active object with this tag, or null.
  static Camera* FindWithTag(std::string_view tag);
  // Every enabled camera, in the order they were enabled.
  static const std::vector<Camera*>& AllCameras();

  Projection GetProjection() const { return projection_; }
  void SetProjection(Projection p) { projection_ = p; }
  bool Orthographic() const { return projection_ == Projection::Orthographic; }
  void SetOrthographic(bool ortho) { projection_ = ortho ? Projection::Orthographic : Projection::Perspective; }
  // Vertical field of view in degrees (perspective), clamped to 1..179.
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // Half the vertical size of the view in world units (orthographic).
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  // Cameras draw in ascending depth; a higher depth draws on top.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  Color BackgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  CameraClearFlags ClearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }

  // The normalised part of the screen the camera draws to, clamped to (0, 0, 1, 1).
  Rect ViewportRect() const { return viewport_; }
  void SetViewportRect(Rect normalized);
  // The same in pixels of the current screen size.
  Rect PixelRect() const;
  void SetPixelRect(Rect pixels);
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;  // pixel width / pixel height

  Vector3 WorldToViewportPoint(Vector3 world) const;
  // Where this camera would see the point if it stood at position, turned by rotation, with that
  // field of view (perspective) or size (orthographic); its screen and projection stay its own.
  // For asking whether a move would show something before making it.
  Vector3 WorldToViewportPointFrom(Vector3 position, Quaternion rotation, float fieldOfViewOrSize, Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // A ray from the near plane through the point (z is ignored): along the line of sight for
  // perspective cameras, along the camera's forward axis for orthographic ones.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const { return ScreenPointToRay(Vector2{screen.x, screen.y}); }
  Ray ViewportPointToRay(Vector2 viewport) const;
  Ray ViewportPointToRay(Vector3 viewport) const { return ViewportPointToRay(Vector2{viewport.x, viewport.y}); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half extents of the view at depth 1 (perspective) or in world units (orthographic), for the
  // given field of view or orthographic size.
  Vector2 HalfExtents() const { return HalfExtents(Orthographic() ? orthographicSize_ : fieldOfView_); }
  Vector2 HalfExtents(float fieldOfViewOrSize) const;

  Projection projection_ = Projection::Perspective;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float near_ = 0.3f;
  float far_ = 1000;
  float depth_ = 0;
  uint32_t cullingMask_ = 0xFFFFFFFFu;
  Color background_{0.19f, 0.30f, 0.47f, 1};
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Rect viewport_{0, 0, 1, 1};
  bool registered_ = false;
};

}  // namespace engine
