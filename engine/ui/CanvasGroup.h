#pragma once
// Alpha and pointer switches for a whole UI subtree. Groups combine up the hierarchy: alphas
// multiply, interactable and blocksRaycasts hold only if every group above allows them; a group
// with ignoreParentGroups is the last one counted. Disabled groups count for nothing.
//   blocksRaycasts false: the subtree's graphics are not hit; the pointer reaches what lies below.
//   interactable false:   controls in the subtree ignore the pointer, which still stops at them.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
 public:
  CanvasGroup() = default;

  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool b) { interactable_ = b; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool b) { blocksRaycasts_ = b; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool b) { ignoreParentGroups_ = b; }

  struct Effective {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined values of the groups at and above the object.
  static Effective Combine(const SceneObject& object);
  static float EffectiveAlpha(const SceneObject& object) { return Combine(object).alpha; }
  static bool IsInteractable(const SceneObject& object) { return Combine(object).interactable; }
  static bool BlocksRaycastsAt(const SceneObject& object) { return Combine(object).blocksRaycasts; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
