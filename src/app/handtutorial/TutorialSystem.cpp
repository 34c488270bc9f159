/*
 * Lends hand-tutorial windows from pools and takes them back. TakeFromPool places the object under
 * the pop-up system's safe area, or passes a null parent when there is none, then hands this
 * system to the window, which later comes back through Release.
 */
#include "src/app/handtutorial/TutorialSystem.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/PopUpSystem.h"

namespace presswork::vantor_tutorial {

const WindowTemplate* TutorialSystem::FindTemplate(const std::type_info& handClass) const {
  return FindWindowTemplate(handTutorialTemplates, handClass);
}

void TutorialSystem::LogMissingTemplate(const std::string& className) const {
  LogMissingWindowTemplate(handTutorialTemplates, "hand tutorial", "handTutorialTemplates", className);
}

BaseHandTutorial* TutorialSystem::TakeFromPool(const engine::Template& source, const std::string& className) {
  PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>();
  engine::RectTransform* safeArea = popUps ? popUps->SafeAreaRectTransform() : nullptr;
  engine::SceneObject& object = pools.Take(source, GetSceneObject(), safeArea ? &safeArea->GetTransform() : nullptr);
  auto* hand = object.GetComponent<BaseHandTutorial>();
  // The object goes straight back to the pool, so a wrong template leaves no stray window behind.
  if (!hand) {
    engine::Log::Error("Hand tutorial template " + source.name + " carries no " + className);
    pools.Release(object);
    return nullptr;
  }
  // Pooled objects are reused, so the order among siblings is set again on each take.
  object.GetTransform().SetAsLastSibling();
  hand->OnTakenFromPool(*this);
  return hand;
}

void TutorialSystem::Release(BaseHandTutorial& hand) {
  engine::SceneObject& object = hand.GetSceneObject();
  // A hand that did not come from these pools is left untouched.
  if (!pools.Owns(object)) return;
  hand.OnReturnedToPool();
  pools.Release(object);
}

void TutorialSystem::OnDestroy() {
  pools.Clear();
  BaseSystem::OnDestroy();
}

}  // namespace presswork::vantor_tutorial
