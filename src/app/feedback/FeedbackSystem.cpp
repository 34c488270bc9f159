/*
 * Lends feedback items from pools and takes them back. TakeFromPool puts a pooled object under the
 * canvas, finds its feedback component and tells it which system owns it; Release runs the item's
 * clean-up hook before the object goes back. Both work on the same pools, which OnDestroy clears
 * before the base class finishes.
 */
#include "src/app/feedback/FeedbackSystem.h"

#include "src/app/windows/PopUpSystem.h"

namespace presswork {

const WindowTemplate* FeedbackSystem::FindTemplate(const std::type_info& feedbackClass) const {
  return FindWindowTemplate(feedbackTemplates, feedbackClass);
}

void FeedbackSystem::LogMissingTemplate(const std::string& className) const {
  LogMissingWindowTemplate(feedbackTemplates, "feedback", "feedbackTemplates", className);
}

engine::RectTransform* FeedbackSystem::DefaultCanvas() {
  PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>();
  return popUps ? popUps->SafeAreaRectTransform() : nullptr;
}

BaseFeedback* FeedbackSystem::TakeFromPool(const engine::Template& source, engine::RectTransform* canvas,
                                           const std::string& className) {
  if (!canvas) {
    engine::Log::Error("No main canvas to show " + className + " on");
    return nullptr;
  }
  engine::SceneObject& object = pools.Take(source, GetSceneObject(), &canvas->GetTransform());
  auto* feedback = object.GetComponent<BaseFeedback>();
  if (!feedback) {
    engine::Log::Error("Feedback template " + source.name + " carries no " + className);
    // The object has already left its pool, so it is given back before null is answered; without
    // this each failed call would use up one more.
    pools.Release(object);
    return nullptr;
  }
  object.GetTransform().SetAsLastSibling();
  feedback->OnTakenFromPool(*this);
  return feedback;
}

void FeedbackSystem::Release(BaseFeedback& feedback) {
  engine::SceneObject& object = feedback.GetSceneObject();
  // An object that these pools do not own is left as it is.
  if (!pools.Owns(object)) return;
  feedback.OnReturnedToPool();
  pools.Release(object);
}

void FeedbackSystem::OnDestroy() {
  pools.Clear();
  BaseSystem::OnDestroy();
}

}  // namespace presswork
