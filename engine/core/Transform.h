#pragma once
// Position, rotation and scale of a scene object, and the object hierarchy. Every scene object
// has exactly one Transform, which lives inside it.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetSceneObject() const { return *owner_; }

  // Hierarchy. Re-parenting keeps the world pose unless worldPositionStays is false, moves the
  // subtree into the parent's scene, and updates which components are active.
  Transform* Parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // a direct child by name, or null
  Transform* Root();
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(1u << 30)); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Local pose, relative to the parent.
  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    if (layoutWatched_) NoteLayoutWrite(localPosition_, p);
    localPosition_ = p;
    MarkWorldDirty();
  }
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    if (layoutWatched_) NoteLayoutWrite(localRotation_, q);
    localRotation_ = q;
    MarkWorldDirty();
  }
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    if (layoutWatched_) NoteLayoutWrite(localScale_, s);
    localScale_ = s;
    MarkWorldDirty();
  }

  // World pose, walked up the parent chain on each call (hierarchies here are shallow).
  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vector3 localEulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(localEulerDegrees)); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

  // One watcher may keep something derived from the world pose (a collider its bounds): its flag
  // is raised whenever the pose changes after having been read. False when another one watches.
  bool WatchPose(bool* raised);
  void UnwatchPose(const bool* raised) {
    if (poseWatch_ != raised) return;
    poseWatch_ = nullptr;
    poseWatchGroup_ = nullptr;
  }
  // A second flag the watcher's flag raises with it (a group of watched things that may all be
  // passed over while none moved); null for none. Only for the current watcher.
  void SetPoseGroupFlag(const bool* raised, bool* group) {
    if (poseWatch_ == raised) poseWatchGroup_ = group;
  }

  // For a layer above that lays Transforms out (the UI): each Transform keeps a stamp that
  // advances whenever something below it (or it) may change the layout: a change to the
  // hierarchy, to which objects or components are active, a component added or destroyed, or
  // (for Transforms the layout marked as watched) a local pose set to other bits. A layout tree
  // whose top's stamp stood still since it was laid out can be passed over.
  void WatchLayout() { layoutWatched_ = true; }
  bool LayoutWatched() const { return layoutWatched_; }
  uint64_t LayoutStamp() const { return layoutStamp_; }
  void TouchLayout() {
    const uint64_t stamp = ++layoutStamps_;
    for (Transform* t = this; t; t = t->parent_) t->layoutStamp_ = stamp;
  }

 private:
  friend class SceneObject;
  friend class Lifecycle;
  void DetachFromParent();

  // The world pose is kept and recomputed only after this transform or one above it changed:
  // queries walk no parent chain in the common case. A dirty transform's subtree is dirty too,
  // so marking stops at the first transform that already is.
  struct World {
    float m[9];  // rotation and scale, row-major
    Vector3 position;
    Quaternion rotation;
    Vector3 lossyScale;
  };
  void MarkWorldDirty() {
    if (!worldDirty_) MarkSubtreeDirty();
  }
  void MarkSubtreeDirty();
  const World& WorldPose() const;
  template <class T>
  void NoteLayoutWrite(const T& now, const T& next) {
    // Bits, not ==: a sign of zero the layout would carry on counts as a change too.
    if (std::memcmp(&now, &next, sizeof(T)) != 0) TouchLayout();
  }

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  mutable World world_{};
  mutable bool worldDirty_ = true;
  bool* poseWatch_ = nullptr;
  bool* poseWatchGroup_ = nullptr;
  bool layoutWatched_ = false;
  uint64_t layoutStamp_ = 0;
  static inline uint64_t layoutStamps_ = 0;
};

}  // namespace engine
