/*
 * Keeps the component index, the layout and the lifecycle informed when a component is destroyed
 * or switched on or off.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentIndex.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The index holds raw pointers, so this one must leave before its memory goes.
Component::~Component() { ComponentIndex::Remove(*this); }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_) owner_->GetTransform().TouchLayout();
  Engine::Get().GetLifecycle().OnEnabledChanged(*this);
}

}  // namespace engine
