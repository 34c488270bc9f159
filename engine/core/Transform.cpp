#include "engine/core/Transform.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->owner_->Name() == childName) return c;
  return nullptr;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starting at this transform makes it count as its own child, which Reparent relies on when it
  // refuses cycles.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::SiblingIndex() const {
  if (!parent_) return owner_->RootIndex();
  const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    owner_->SetRootIndex(index);
    return;
  }
  auto& list = parent_->children_;
  // Erased before clamping, so the index is the final place: moving A to 1 in A, B, C gives B, A,
  // C.
  std::erase(list, this);
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::MarkSubtreeDirty() {
  worldDirty_ = true;
  if (poseWatch_) {
    *poseWatch_ = true;
    if (poseWatchGroup_) *poseWatchGroup_ = true;
  }
  for (Transform* child : children_)
    if (!child->worldDirty_) child->MarkSubtreeDirty();
}

bool Transform::WatchPose(bool* raised) {
  if (poseWatch_ && poseWatch_ != raised) return false;
  if (poseWatch_ != raised) poseWatchGroup_ = nullptr;
  poseWatch_ = raised;
  *raised = true;
  return true;
}

namespace {

// The rotation with every part exactly +0 but w, and w exactly 1: what a transform starts with.
bool IsPlainIdentity(Quaternion q) {
  return __builtin_bit_cast(uint32_t, q.x) == 0 && __builtin_bit_cast(uint32_t, q.y) == 0 &&
         __builtin_bit_cast(uint32_t, q.z) == 0 && q.w == 1;
}

// Every entry finite and none of them -0.
bool FiniteWithoutNegativeZero(const float (&m)[9]) {
  for (float v : m)
    if (!(std::fabs(v) <= std::numeric_limits<float>::max()) || __builtin_bit_cast(uint32_t, v) == 0x80000000u) return false;
  return true;
}

}  // namespace

const Transform::World& Transform::WorldPose() const {
  if (!worldDirty_) return world_;
  // The local rotation and scale as a matrix: its columns are the rotated, scaled axes. Turning the
  // unit axes by a plain identity gives exactly the identity matrix, with +0 off the diagonal.
  const bool plain = IsPlainIdentity(localRotation_) && localScale_ == Vector3::One();
  float local[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (!plain) {
    const Vector3 x = localRotation_ * Vector3{localScale_.x, 0, 0};
    const Vector3 y = localRotation_ * Vector3{0, localScale_.y, 0};
    const Vector3 z = localRotation_ * Vector3{0, 0, localScale_.z};
    const float turned[9] = {x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
    std::copy(turned, turned + 9, local);
  }
  if (!parent_) {
    std::copy(local, local + 9, world_.m);
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.lossyScale = localScale_;
  } else {
    const World& p = parent_->WorldPose();
    // Times the identity, each entry is itself plus two products with +0: unchanged, as long as
    // none is infinite (a NaN then) or -0 (which a +0 would turn into +0).
    if (plain && FiniteWithoutNegativeZero(p.m)) {
      std::copy(p.m, p.m + 9, world_.m);
    } else {
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          world_.m[r * 3 + c] = p.m[r * 3] * local[c] + p.m[r * 3 + 1] * local[3 + c] + p.m[r * 3 + 2] * local[6 + c];
    }
    const Vector3 t = localPosition_;
    world_.position = {p.m[0] * t.x + p.m[1] * t.y + p.m[2] * t.z + p.position.x,
                       p.m[3] * t.x + p.m[4] * t.y + p.m[5] * t.z + p.position.y,
                       p.m[6] * t.x + p.m[7] * t.y + p.m[8] * t.z + p.position.z};
    world_.rotation = p.rotation * localRotation_;
    world_.lossyScale = Scale(p.lossyScale, localScale_);
  }
  worldDirty_ = false;
  return world_;
}

Vector3 Transform::Position() const { return WorldPose().position; }

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const { return WorldPose().rotation; }

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const { return WorldPose().lossyScale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  const World& w = WorldPose();
  return {w.m[0] * local.x + w.m[1] * local.y + w.m[2] * local.z + w.position.x,
          w.m[3] * local.x + w.m[4] * local.y + w.m[5] * local.z + w.position.y,
          w.m[6] * local.x + w.m[7] * local.y + w.m[8] * local.z + w.position.z};
}

namespace {

bool FiniteNonZero(float v) {
  const float a = std::fabs(v);
  return a > 0 && a <= std::numeric_limits<float>::max();
}

// One step of InverseTransformPoint: a point in the parent's space into the space of a transform
// with this local pose.
Vector3 ParentToLocal(Vector3 inParent, Vector3 position, Quaternion rotation, Vector3 scale) {
  Vector3 r = inParent - position;
  // Nearly every transform in a scene is neither turned nor scaled, so both steps are passed over
  // where they cannot change a bit. Turning by the identity adds only zeros, which leave a finite,
  // non-zero coordinate as it is (a zero's sign they may flip); a division by one changes nothing.
  const bool unturned = rotation.x == 0 && rotation.y == 0 && rotation.z == 0 && rotation.w == 1;
  if (!unturned || !FiniteNonZero(r.x) || !FiniteNonZero(r.y) || !FiniteNonZero(r.z)) r = rotation.Inverse() * r;
  if (scale == Vector3::One()) return r;
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(r.x, scale.x), safeDiv(r.y, scale.y), safeDiv(r.z, scale.z)};
}

}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Root first, down to this transform: gathered into a small stack rather than recursed, with a
  // call for whatever lies above an unusually deep chain.
  constexpr int kChain = 16;
  const Transform* chain[kChain];
  int n = 0;
  const Transform* above = this;
  for (; above && n < kChain; above = above->parent_) chain[n++] = above;
  Vector3 p = above ? above->InverseTransformPoint(world) : world;
  while (n > 0) {
    const Transform& t = *chain[--n];
    p = ParentToLocal(p, t.localPosition_, t.localRotation_, t.localScale_);
  }
  return p;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  const Vector3 dir = worldTarget - Position();
  // A target at the transform's own position gives no direction, so the rotation is kept.
  if (dir.SqrLength() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
  if (parent_) {
    parent_->TouchLayout();
    std::erase(parent_->children_, this);
  }
  parent_ = nullptr;
  MarkWorldDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->Reparent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

}  // namespace engine
