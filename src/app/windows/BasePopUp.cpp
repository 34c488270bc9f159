/*
 * Opens a pop-up with a scale tween, reports its opening and its closing tap to the pop-up system,
 * and destroys its object after it has disappeared. Initialize finds the parts that the other
 * methods use, so a subclass that overrides it must call this one before HideContents or
 * GrowContents can have an effect.
 */
#include "src/app/windows/BasePopUp.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/PopUpSystem.h"

namespace presswork {

PopUpSystem* BasePopUp::GetPopUpSystem() {
  if (!_popUpSystem) _popUpSystem = Vantor::GetSystem<PopUpSystem>();
  return static_cast<PopUpSystem*>(_popUpSystem.Get());
}

void BasePopUp::Initialize() {
  for (engine::Transform* child : GetTransform().Children())
    if (auto* rect = child->GetSceneObject().GetComponent<engine::RectTransform>()) {
      _contentsRectTransform = rect;
      break;
    }
  _backGroundGraphic = GetComponent<engine::Graphic>();
  _backgroundButton = GetSceneObject().GetComponentInChildren<engine::Button>();

  engine::Transform& transform = GetTransform();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // An older tween on this transform would go on writing the scale and fight the opening one.
  tweens.KillByTarget(transform);
  transform.SetLocalScale(engine::Vector3::Zero());
  tweens.Scale(transform, 1.0f, kOpenDuration).SetEase(engine::Ease::OutBack);
  if (PopUpSystem* system = GetPopUpSystem()) system->SpawnPopUp();
  if (engine::Button* button = _backgroundButton.Get()) button->onClick.AddListener([this] { OnBackgroundTap(); });
}

void BasePopUp::HideContents() {
  if (engine::RectTransform* contents = _contentsRectTransform.Get())
    contents->GetTransform().SetLocalScale(engine::Vector3::Zero());
}

engine::Routine BasePopUp::GrowContents(float seconds) {
  engine::RectTransform* contents = _contentsRectTransform.Get();
  // Without contents the routine ends at once, so a window waiting on it is not held up.
  if (!contents) co_return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  engine::Transform& t = contents->GetTransform();
  tweens.KillByTarget(t);
  const engine::Tween grow = tweens.Scale(t, 1.0f, seconds).SetEase(engine::Ease::OutBack);
  co_await engine::WaitWhile([grow] { return grow.IsActive(); });
}

void BasePopUp::OnBackgroundTap() {
  if (PopUpSystem* system = GetPopUpSystem()) system->DespawnPopUp();
  // No deactivation is asked for, since OnDisappearingComplete destroys the object.
  Disappear(std::nullopt, std::nullopt, false);
}

void BasePopUp::OnDisappearingComplete() {
  // Disappearing can complete more than once, and the flag keeps a second completion from
  // scheduling another destroy.
  if (destroyPending) return;
  destroyPending = true;
  destroyRoutine = StartRoutine(DestroyAtEndOfFrame());
}

engine::Routine BasePopUp::DestroyAtEndOfFrame() {
  co_await engine::EndOfFrame();
  engine::Destroy(GetSceneObject());
}

}  // namespace presswork
