/*
 * Keeps two pieces of per-engine state, the screen overrides and the list of enabled cameras, and
 * converts points between world, viewport and screen space. Screen queries use an override when
 * one is set and otherwise the platform's device facts. A camera's pixel rectangle is worked out
 * from that size at each call, so aspect and conversions follow a resize without being told. World
 * to screen goes through the viewport, and screen to world goes back the same way; rays are built
 * from two such world points.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

// Per-engine state of the screen and the cameras.
struct ScreenState {
  // Empty means no override, which differs from a set size of 0 by 0.
  std::optional<std::pair<int, int>> size;
  std::optional<Rect> safeArea;
};

struct CameraRegistry {
  // Not owned. The order is that of enabling, which decides the winner when several cameras share
  // a tag.
  std::vector<Camera*> cameras;
  std::string mainTag{Camera::kDefaultMainTag};
};

CameraRegistry& Registry() { return Engine::Get().Local<CameraRegistry>(); }

// Depths this close to zero would blow up the perspective divide; they keep their sign.
float SafeDepth(float z) {
  // A depth of 0 becomes 1e-6 and -1e-9 becomes -1e-6, so a point just behind the camera still
  // projects mirrored.
  constexpr float kMin = 1e-6f;
  if (std::abs(z) >= kMin) return z;
  return z < 0 ? -kMin : kMin;
}

}  // namespace

// Screen -------------------------------------------------------------------------------------

namespace {
// Both sides with one look-up of the engine's state (and of the platform's facts).
std::pair<int, int> ScreenSize() {
  Engine& engine = Engine::Get();
  const auto& s = engine.Local<ScreenState>();
  if (s.size) return *s.size;
  const DeviceFacts facts = engine.GetPlatform().Device();
  return {facts.screenWidth, facts.screenHeight};
}
}  // namespace

int Screen::Width() { return ScreenSize().first; }

int Screen::Height() { return ScreenSize().second; }

Rect Screen::PixelRect() {
  const auto [w, h] = ScreenSize();
  return {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

float Screen::Dpi() { return Engine::Get().GetPlatform().Device().dpi; }

void Screen::SetSize(int width, int height) {
  Engine::Get().Local<ScreenState>().size = std::make_pair(std::max(width, 0), std::max(height, 0));
}

void Screen::ClearSize() { Engine::Get().Local<ScreenState>().size.reset(); }

// The fallback follows a size set through SetSize, while a set safe area stays in its own pixels
// when the size changes.
Rect Screen::SafeArea() {
  const auto& s = Engine::Get().Local<ScreenState>();
  if (s.safeArea) return *s.safeArea;
  return PixelRect();
}

void Screen::SetSafeArea(Rect pixels) { Engine::Get().Local<ScreenState>().safeArea = pixels; }

void Screen::ClearSafeArea() { Engine::Get().Local<ScreenState>().safeArea.reset(); }

// Camera registry ----------------------------------------------------------------------------

Camera::~Camera() {
  // Normally OnDisable has left the registry; this covers a teardown that skips it.
  if (registered_)
    if (auto* r = Engine::Get().FindLocal<CameraRegistry>()) std::erase(r->cameras, this);
}

void Camera::OnEnable() {
  // Keeps a camera in the list once, however often this is called.
  if (registered_) return;
  Registry().cameras.push_back(this);
  registered_ = true;
}

void Camera::OnDisable() {
  if (!registered_) return;
  std::erase(Registry().cameras, this);
  registered_ = false;
}

Camera* Camera::Main() { return FindWithTag(MainTag()); }

const std::string& Camera::MainTag() { return Registry().mainTag; }

void Camera::SetMainTag(std::string tag) { Registry().mainTag = std::move(tag); }

Camera* Camera::FindWithTag(std::string_view tag) {
  for (Camera* c : Registry().cameras)
    if (c->IsActiveAndEnabled() && c->GetSceneObject().CompareTag(tag)) return c;
  return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the loop's iterators.
const std::vector<Camera*>& Camera::AllCameras() { return Registry().cameras; }

// Settings -----------------------------------------------------------------------------------

void Camera::SetFieldOfView(float degrees) { fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetViewportRect(Rect r) {
  // The corners are clamped rather than the size: x -0.25 with width 0.75 spans -0.25 to 0.5 and
  // becomes 0 to 0.5, so the width shrinks to 0.5.
  const float x0 = std::clamp(r.XMin(), 0.0f, 1.0f), y0 = std::clamp(r.YMin(), 0.0f, 1.0f);
  // The lower bound is the clamped minimum, so a side is never negative; a rectangle wholly off to
  // the right ends as x 1, width 0.
  const float x1 = std::clamp(r.XMax(), x0, 1.0f), y1 = std::clamp(r.YMax(), y0, 1.0f);
  viewport_ = Rect::MinMax(x0, y0, x1, y1);
}

Rect Camera::PixelRect() const {
  const Rect screen = Screen::PixelRect();
  const float w = screen.width, h = screen.height;
  return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

void Camera::SetPixelRect(Rect p) {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // With no screen area there is nothing to normalise by, so the viewport keeps its old value.
  if (w <= 0 || h <= 0) return;
  SetViewportRect({p.x / w, p.y / h, p.width / w, p.height / h});
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  const Rect p = PixelRect();
  // An empty height yields 1 instead of a division by zero.
  return p.height > 0 ? p.width / p.height : 1.0f;
}

// Conversions --------------------------------------------------------------------------------

Vector2 Camera::HalfExtents(float fieldOfViewOrSize) const {
  // Perspective takes the tangent of half the angle: 90 degrees gives 1, so at depth 10 the view
  // reaches 10 units up and down. The clamp matters for angles handed straight to
  // WorldToViewportPointFrom, which bypass SetFieldOfView.
  const float halfHeight = Orthographic() ? fieldOfViewOrSize
                                          : std::tan(std::clamp(fieldOfViewOrSize, 1.0f, 179.0f) * 0.5f *
                                                     std::numbers::pi_v<float> / 180.0f);
  return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  return WorldToViewportPointFrom(t.Position(), t.Rotation(), Orthographic() ? orthographicSize_ : fieldOfView_, world);
}

Vector3 Camera::WorldToViewportPointFrom(Vector3 position, Quaternion rotation, float fieldOfViewOrSize,
                                         Vector3 world) const {
  // The inverse rotation brings the offset into the camera's own axes, where z is the depth.
  const Vector3 v = rotation.Inverse() * (world - position);
  const Vector2 half = HalfExtents(fieldOfViewOrSize);
  const float scale = Orthographic() ? 1.0f : SafeDepth(v.z);
  // With a 90 degree view and aspect 1, a point at (5, 0, 10) gives x = 0.5 + 0.5 * 5 / 10 = 0.75.
  // The returned z is the true depth, not the adjusted one.
  return {0.5f + 0.5f * v.x / (half.x * scale), 0.5f + 0.5f * v.y / (half.y * scale), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  const Transform& t = GetTransform();
  const Vector2 half = HalfExtents();
  // The depth is used as given, so in perspective every viewport point at z 0 lands on the
  // camera's own position.
  const float scale = Orthographic() ? 1.0f : vp.z;
  const Vector3 view{(vp.x * 2 - 1) * half.x * scale, (vp.y * 2 - 1) * half.y * scale, vp.z};
  return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect p = PixelRect();
  // An empty side maps to 0 rather than dividing by zero.
  return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  const Rect p = PixelRect();
  // For a camera on the right half of a 1080 pixel wide screen, x 0.5 becomes 540 + 0.5 * 540 =
  // 810.
  return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector2 vp) const {
  // Points of one viewport position at two depths lie on its line of sight (or on a line along
  // the forward axis for orthographic cameras), which also works with a near plane at zero.
  const Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, near_});
  // The difference is generally not of unit length; the Ray constructor normalises it, so hit
  // distances count in world units from the near plane.
  return Ray(onNear, ViewportToWorldPoint({vp.x, vp.y, near_ + 1}) - onNear);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 vp = ScreenToViewportPoint({screen.x, screen.y, 0});
  return ViewportPointToRay(Vector2{vp.x, vp.y});
}

}  // namespace engine
