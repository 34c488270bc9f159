#include "src/app/handtutorial/TutorialSystem.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/PopUpSystem.h"

namespace presswork::vantor_tutorial {

const WindowTemplate* TutorialSystem::FindTemplate(const std::type_info& handClass) const {
  for (const WindowTemplate& t : handTutorialTemplates)
    if (t.windowClass == handClass) return &t;
  return nullptr;
}

void TutorialSystem::LogMissingTemplate(const std::string& className) const {
  std::string list;
  for (const WindowTemplate& t : handTutorialTemplates) list += (list.empty() ? "" : ", ") + t.source.name;
  engine::Log::Error("There is no hand tutorial template of " + className + " in handTutorialTemplates [" + list +
                     "]");
}

BaseHandTutorial* TutorialSystem::TakeFromPool(const engine::Template& source, const std::string& className) {
  PoolEntry* entry = nullptr;
  for (PoolEntry& p : pools)
    if (p.templateName == source.name && p.pool->Root()) entry = &p;
  if (!entry) {
    std::erase_if(pools, [&](const PoolEntry& p) { return p.templateName == source.name; });
    pools.push_back({source.name, std::make_unique<engine::SceneObjectPool>(source, &GetSceneObject())});
    entry = &pools.back();
  }
  PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>();
  engine::RectTransform* safeArea = popUps ? popUps->SafeAreaRectTransform() : nullptr;
  engine::SceneObject& object = entry->pool->Get(safeArea ? &safeArea->GetTransform() : nullptr, false);
  auto* hand = object.GetComponent<BaseHandTutorial>();
  if (!hand) {
    engine::Log::Error("Hand tutorial template " + source.name + " carries no " + className);
    entry->pool->Release(object);
    return nullptr;
  }
  object.GetTransform().SetAsLastSibling();
  hand->OnTakenFromPool(*this);
  return hand;
}

void TutorialSystem::Release(BaseHandTutorial& hand) {
  engine::SceneObject& object = hand.GetSceneObject();
  for (PoolEntry& p : pools) {
    if (!p.pool->Root() || object.GetTransform().Parent() == &p.pool->Root()->GetTransform()) continue;
    // The pool that made it: its template's root name.
    if (object.Name() != p.templateName) continue;
    hand.OnReturnedToPool();
    p.pool->Release(object);
    return;
  }
}

void TutorialSystem::OnDestroy() {
  pools.clear();
  BaseSystem::OnDestroy();
}

}  // namespace presswork::vantor_tutorial
