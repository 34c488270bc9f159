#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

BoxCollider::~BoxCollider() {
  // Normally OnDisable has left the world already; this covers a teardown that skips it.
  if (world_) world_->Remove(*this);
}

int BoxCollider::Layer() const { return GetSceneObject().Layer(); }

void BoxCollider::OnEnable() {
  if (!world_) Engine::Get().Physics().Add(*this);
}

void BoxCollider::OnDisable() {
  if (world_) world_->Remove(*this);
}

void BoxCollider::SetCenter(Vector3 center) {
  center_ = center;
  if (world_) world_->BoundsChanged(*this);
}

void BoxCollider::SetSize(Vector3 size) {
  size_ = size;
  if (world_) world_->BoundsChanged(*this);
}

void BoxCollider::WorldBounds(Vector3& center, float& sqrRadius) const {
  const Transform& t = GetTransform();
  center = t.TransformPoint(center_);
  sqrRadius = (Scale(t.LossyScale(), size_) * 0.5f).SqrLength();
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  if (ray.direction.SqrLength() == 0 || !(maxDistance >= 0)) return false;
  Vector3 center;
  float sqrRadius = 0;
  WorldBounds(center, sqrRadius);
  if (MissesBounds(ray, center, sqrRadius, maxDistance)) return false;
  return RaycastBox(ray, hit, maxDistance);
}

bool BoxCollider::RaycastBox(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const Transform& t = GetTransform();
  const Quaternion rotation = t.Rotation();
  const Vector3 scale = t.LossyScale();

  // The scale is folded into the half extents, so the test runs in the box's rotated frame
  // with an unscaled unit direction: the slab parameters are world distances and the face
  // normals need no inverse-transpose.
  const Vector3 center = t.TransformPoint(center_);
  const Vector3 extent = Scale(scale, size_) * 0.5f;
  const Quaternion toLocal = rotation.Inverse();
  const Vector3 o = toLocal * (ray.origin - center);
  const Vector3 d = toLocal * ray.direction;
  const float origin[3] = {o.x, o.y, o.z};
  const float dir[3] = {d.x, d.y, d.z};
  const float half[3] = {std::abs(extent.x), std::abs(extent.y), std::abs(extent.z)};

  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab never crosses its planes (and 1/d would turn 0 * inf into NaN).
    if (std::abs(dir[i]) < 1e-8f) {
      if (origin[i] < -half[i] || origin[i] > half[i]) return false;
      continue;
    }
    const float inv = 1.0f / dir[i];
    float tNear = (-half[i] - origin[i]) * inv;
    float tFar = (half[i] - origin[i]) * inv;
    if (tNear > tFar) std::swap(tNear, tFar);
    if (tNear > tEnter) {
      tEnter = tNear;
      enterAxis = i;
    }
    if (tFar < tExit) tExit = tFar;
    if (tEnter > tExit) return false;
  }
  if (tExit < 0 || tEnter > maxDistance) return false;

  // The hit names the collider so the caller can act on it; the query itself changes nothing.
  hit.collider = const_cast<BoxCollider*>(this);
  if (tEnter < 0) {
    hit.distance = 0;
    hit.point = ray.origin;
    hit.normal = -ray.direction;
    return true;
  }
  Vector3 normal;
  const float outward = dir[enterAxis] > 0 ? -1.0f : 1.0f;
  (enterAxis == 0 ? normal.x : enterAxis == 1 ? normal.y : normal.z) = outward;
  hit.distance = tEnter;
  hit.point = ray.GetPoint(tEnter);
  hit.normal = (rotation * normal).Normalized();
  return true;
}

}  // namespace engine
