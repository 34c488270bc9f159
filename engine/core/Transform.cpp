#include "engine/core/Transform.h"

#include <algorithm>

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
  std::erase(list, this);
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

Vector3 Transform::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  localRotation_ = parent_ ? parent_->Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
  return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 p = localRotation_ * Scale(localScale_, local) + localPosition_;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vector3 r = localRotation_.Inverse() * (inParent - localPosition_);
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  const Vector3 dir = worldTarget - Position();
  if (dir.SqrLength() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::DetachFromParent() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->Reparent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

}  // namespace engine
