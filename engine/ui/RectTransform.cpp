/*
 * Solves UI rectangles from anchors, pivot and size, and keeps each object's Transform in step
 * with them. Reads and setters go through Refresh, which climbs until it meets a canvas that
 * drives the layout or a parent without a RectTransform, then solves the levels downward with
 * RefreshWithin. The anchored position, last written position and size are caches that even const
 * reads update. Hit tests carry a screen ray down the Transform chain into local space and cut it
 * with the plane z = 0.
 */
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Scales smaller than this in magnitude count as flat, because RayToLocal divides by them.
constexpr float kFlat = 1e-8f;

// Looks at the direct parent only: a plain Transform in between breaks the chain, and the child is
// then laid out against an empty rectangle.
const RectTransform* ParentRectTransform(const Transform& t) {
  const Transform* p = t.Parent();
  return p ? FindExact<RectTransform>(p->GetSceneObject()) : nullptr;
}

// A setting changed to other bits changes the layout of the tree it lies in; one set to what
// it was changes nothing a read would not.
template <class T>
void Assign(Transform& t, T& field, const std::type_identity_t<T>& value) {
  // Must run before the store below, while the old value is still there. Comparing bits means a
  // change from 0 to -0 counts, while storing an identical NaN does not.
  if (std::memcmp(&field, &value, sizeof(T)) != 0) t.TouchLayout();
  field = value;
}

Rect Bounds(const RectTransform::Corners& c) {
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  // Starting from the first corner rather than zero keeps the bounds right when all coordinates
  // are negative. Depth is ignored.
  for (const Vector3& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

RectTransform& RectTransform::Ensure(SceneObject& object) {
  if (auto* rt = FindExact<RectTransform>(object)) return *rt;
  object.GetTransform().WatchLayout();
  return object.AddComponent<RectTransform>();
}

// Layout ---------------------------------------------------------------------------------------

Rect RectTransform::LocalRect(Vector2 size) const {
  // Puts the pivot at the origin: size 200 x 100 with pivot (0.5, 0) starts at (-100, 0).
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// For a parent starting at x = -200 with width 400, anchors 0.25 and 0.75 lie at -100 and 100, so
// pivot 1 gives 100. With equal anchors the pivot has no influence.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  const float x0 = pr.x + anchorMin_.x * pr.width, x1 = pr.x + anchorMax_.x * pr.width;
  const float y0 = pr.y + anchorMin_.y * pr.height, y1 = pr.y + anchorMax_.y * pr.height;
  return {x0 + (x1 - x0) * pivot_.x, y0 + (y1 - y0) * pivot_.y};
}

bool RectTransform::IsDrivenByCanvas() const {
  const Canvas* c = FindExact<Canvas>(GetSceneObject());
  return c && CountsInLayout(*c) && c->DrivesLayout();
}

Rect RectTransform::Refresh() const {
  GetTransform().WatchLayout();
  // A driving canvas ends the climb: the size comes from DriveRoot, and neither the anchors nor a
  // parent rectangle is consulted.
  if (Canvas* c = FindExact<Canvas>(GetSceneObject()); c && CountsInLayout(*c) && c->DrivesLayout())
    return LocalRect(c->DriveRoot(const_cast<RectTransform&>(*this)));
  const RectTransform* parent = ParentRectTransform(GetTransform());
  return RefreshWithin(parent ? parent->Refresh() : Rect{});
}

Rect RectTransform::RefreshWithin(const Rect& pr) const {
  // A parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta of -20 give 200 - 20 = 180. An empty
  // parent leaves just sizeDelta.
  size_ = {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
           pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  Transform& t = GetTransform();
  t.WatchLayout();
  const Vector3 local = t.LocalPosition();
  const Vector2 ref = AnchorReference(pr);
  // An exact comparison suffices, since written_ holds the very values last stored. Depth is not
  // compared, so a move in z alone does not change the anchored position.
  if (!hasWritten_ || local.x != written_.x || local.y != written_.y) {
    // Someone else placed the Transform (or this is the first look): its position stands and
    // the anchored position follows it. The next refresh may still round it onto the anchors,
    // so the layout is not settled yet.
    t.TouchLayout();
    anchored_ = {local.x - ref.x, local.y - ref.y};
    written_ = {local.x, local.y};
  } else {
    // If the reference moves from 100 to 150 with an anchored x of 10, the Transform goes from 110
    // to 160. Its z is passed through untouched.
    const Vector2 want = ref + anchored_;
    if (want.x != local.x || want.y != local.y) t.SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
  }
  hasWritten_ = true;
  return LocalRect(size_);
}

// Handing each rectangle down solves each level once, where calling Refresh per object would climb
// the parents again. An inactive child is skipped along with everything below it.
void RectTransform::RefreshSubtree(const Transform& t, const Rect& rect) {
  for (const Transform* child : t.Children()) {
    const SceneObject& o = child->GetSceneObject();
    if (!o.ActiveInHierarchy()) continue;
    if (const RectTransform* rt = FindExact<RectTransform>(o))
      RefreshSubtree(*child, rt->RefreshWithin(rect));
    else
      RefreshSubtree(*child, Rect{});
  }
}

// Properties -----------------------------------------------------------------------------------
// Each setter first brings the layout up to date, so a move made by someone else is taken in
// before the change, then applies the change to the Transform.

void RectTransform::SetAnchorMin(Vector2 v) {
  // The anchored position is kept, so the object can move. With a centred 400-wide parent, pivot
  // 0.5 and both anchors at 0.5, setting the minimum x to 0 shifts the reference from 0 to -100
  // and widens the rectangle by 200.
  Refresh();
  Assign(GetTransform(), anchorMin_, v);
  Refresh();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  Refresh();
  Assign(GetTransform(), anchorMax_, v);
  Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Refresh();
  // Both anchors change before the closing Refresh, so a half-changed pair never reaches the
  // Transform.
  Assign(GetTransform(), anchorMin_, min);
  Assign(GetTransform(), anchorMax_, max);
  Refresh();
}

// With equal anchors the Transform stays put and the rectangle slides about it: at width 100,
// pivot x going from 0.5 to 0 turns -50..50 into 0..100.
void RectTransform::SetPivot(Vector2 v) {
  Refresh();
  Assign(GetTransform(), pivot_, v);
  Refresh();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Refresh();
  // No Refresh follows because the position does not depend on sizeDelta; size_, and so
  // CurrentRect, keeps the old size until the next refresh.
  Assign(GetTransform(), sizeDelta_, v);
}

Vector2 RectTransform::AnchoredPosition() const {
  Refresh();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Refresh();
  // Without the Refresh before this, a pending outside move would make the closing one overwrite
  // the new value.
  Assign(GetTransform(), anchored_, v);
  Refresh();
}

// An anchored x of 10, sizeDelta 100 and pivot 0.5 give -40 here and 60 in OffsetMax.
Vector2 RectTransform::OffsetMin() const {
  const Vector2 a = AnchoredPosition();
  return {a.x - sizeDelta_.x * pivot_.x, a.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::OffsetMax() const {
  const Vector2 a = AnchoredPosition();
  return {a.x + sizeDelta_.x * (1 - pivot_.x), a.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 max = OffsetMax();
  // The size must be set first, as the next line reads it. With offsets -40 and 60, moving the
  // minimum to 0 gives size 60 and anchored position 30, so the maximum stays at 60.
  Assign(GetTransform(), sizeDelta_, max - v);
  Assign(GetTransform(), anchored_, {v.x + sizeDelta_.x * pivot_.x, v.y + sizeDelta_.y * pivot_.y});
  Refresh();
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 min = OffsetMin();
  Assign(GetTransform(), sizeDelta_, v - min);
  Assign(GetTransform(), anchored_, {min.x + sizeDelta_.x * pivot_.x, min.y + sizeDelta_.y * pivot_.y});
  Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  const RectTransform* parent = ParentRectTransform(GetTransform());
  const Rect pr = parent ? parent->Refresh() : Rect{};
  Refresh();
  // In a parent 400 wide with anchors 0 and 1, asking for 300 stores a sizeDelta of -100. The
  // other axis is left alone.
  if (axis == RectAxis::Horizontal)
    Assign(GetTransform(), sizeDelta_.x, size - pr.width * (anchorMax_.x - anchorMin_.x));
  else
    Assign(GetTransform(), sizeDelta_.y, size - pr.height * (anchorMax_.y - anchorMin_.y));
}

void RectTransform::Stretch() {
  Refresh();
  Assign(GetTransform(), anchorMin_, {0, 0});
  Assign(GetTransform(), anchorMax_, {1, 1});
  Assign(GetTransform(), sizeDelta_, {0, 0});
  Assign(GetTransform(), anchored_, {0, 0});
  Refresh();
}

// Geometry -------------------------------------------------------------------------------------

Rect RectTransform::GetRect() const { return Refresh(); }

RectTransform::Corners RectTransform::LocalCorners() const {
  const Rect r = Refresh();
  return {Vector3{r.XMin(), r.YMin(), 0}, Vector3{r.XMin(), r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0},
          Vector3{r.XMax(), r.YMin(), 0}};
}

RectTransform::Corners RectTransform::WorldCorners() const {
  // LocalCorners refreshes this level and those above it, so the world transform below sees
  // current positions.
  Corners c = LocalCorners();
  const Transform& t = GetTransform();
  for (Vector3& p : c) p = t.TransformPoint(p);
  return c;
}

Rect RectTransform::CanvasRect() const {
  Corners c = WorldCorners();
  const Canvas* root = RootCanvas();
  // Without a canvas the bounds stay in world units.
  if (!root) return Bounds(c);
  const RectTransform* rootRt = FindExact<RectTransform>(root->GetSceneObject());
  const Rect rootRect = rootRt ? rootRt->Refresh() : Rect{};
  const Transform& rt = root->GetTransform();
  // Subtracting the root's lower-left corner moves the origin there from its pivot: a centred root
  // 800 wide starts at -400, which becomes 0.
  for (Vector3& p : c) p = rt.InverseTransformPoint(p) - Vector3{rootRect.x, rootRect.y, 0};
  return Bounds(c);
}

Rect RectTransform::ScreenRect() const {
  const Corners world = WorldCorners();
  const Camera* camera = EventCamera();
  Corners screen;
  for (size_t i = 0; i < world.size(); ++i) {
    const Vector2 p = WorldToScreenPoint(camera, world[i]);
    screen[i] = {p.x, p.y, 0};
  }
  return Bounds(screen);
}

Canvas* RectTransform::GetCanvas() const { return Canvas::Nearest(GetSceneObject()); }

Canvas* RectTransform::RootCanvas() const {
  Canvas* c = GetCanvas();
  return c ? c->RootCanvas() : nullptr;
}

Camera* RectTransform::EventCamera() const {
  const Canvas* c = GetCanvas();
  return c ? c->EventCamera() : nullptr;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local, Vector3* world,
                                            float* distance) const {
  Refresh();
  return LocalHit(screen, camera, local, world, distance);
}

bool RectTransform::RayToLocal(const Ray& ray, Vector3& origin, Vector3& direction) const {
  std::array<const Transform*, 64> chain;
  size_t n = 0;
  const Transform* t = &GetTransform();
  // Stored from this object up to the root, so the loop below walks it backwards. A non-null t
  // afterwards means there are more than 64 levels.
  for (; t && n < chain.size(); t = t->Parent()) chain[n++] = t;
  if (t) {
    // Deeper than the chain holds: the Transform's own (slower) inverse will do.
    const Vector3 scale = GetTransform().LossyScale();
    if (std::abs(scale.x) < kFlat || std::abs(scale.y) < kFlat) return false;
    origin = GetTransform().InverseTransformPoint(ray.origin);
    // Subtracting the mapped origin cancels the translation, leaving a direction.
    direction = GetTransform().InverseTransformPoint(ray.origin + ray.direction) - origin;
    return true;
  }
  Vector3 o = ray.origin, d = ray.direction;
  for (size_t i = n; i-- > 0;) {
    // Position, rotation and scale are undone in that order, the reverse of how a level applies
    // them. The direction skips the translation and is never normalised, which keeps the ray
    // parameter valid in world space.
    const Transform& level = *chain[i];
    // Most UI levels are unrotated and unscaled: those cost a subtraction.
    o -= level.LocalPosition();
    if (const Quaternion r = level.LocalRotation(); !(r == Quaternion::Identity())) {
      const Quaternion inverse = r.Inverse();
      o = inverse * o;
      d = inverse * d;
    }
    if (const Vector3 s = level.LocalScale(); !(s == Vector3::One())) {
      if (std::abs(s.x) < kFlat || std::abs(s.y) < kFlat) return false;
      const float sz = std::abs(s.z) < kFlat ? 1.0f : s.z;  // depth flattened: any z lies on the plane
      o = {o.x / s.x, o.y / s.y, o.z / sz};
      d = {d.x / s.x, d.y / s.y, d.z / sz};
    }
  }
  origin = o;
  direction = d;
  return true;
}

// The edge-on test is relative to the direction's length, because scaled levels change that
// length.
bool RectTransform::LocalHit(Vector2 screen, const Camera* camera, Vector2& local, Vector3* world,
                             float* distance) const {
  // Overlay canvases are seen straight along +z with world units as pixels; any depth will do.
  const Ray ray = camera ? camera->ScreenPointToRay(screen) : Ray({screen.x, screen.y, 0}, Vector3::Forward());
  Vector3 o, d;
  if (!RayToLocal(ray, o, d)) return false;
  // The map to local space is affine, so the ray parameter where it meets z = 0 there is the
  // world distance along the (unit) world ray.
  if (std::abs(d.z) <= 1e-6f * d.Length()) return false;  // edge-on
  const float along = -o.z / d.z;
  // Without a camera a negative value is fine: the ray starts at z = 0 and the plane may lie on
  // either side.
  if (camera && along < 0) return false;
  local = {o.x + d.x * along, o.y + d.y * along};
  if (world || distance) {
    const Vector3 hit = ray.GetPoint(along);
    if (world) *world = hit;
    // This is depth along the camera's forward axis, not ray length: a hit at (3, 0, 4) seen from
    // the origin along +z gives 4, not 5.
    if (distance)
      *distance = camera ? Dot(hit - camera->GetTransform().Position(), camera->GetTransform().Forward()) : 0;
  }
  return true;
}

// Testing in local space respects rotation, unlike the bounding box from ScreenRect.
bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screen, camera, local) && GetRect().Contains(local);
}

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace engine
