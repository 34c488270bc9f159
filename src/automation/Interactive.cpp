/*
 * Judges whether a touch made now would count, by asking the cheap state, input and pop-up
 * questions first and casting a ray from the screen centre last.
 */
#include "src/automation/Interactive.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/app/input/InputCanvas.h"
#include "src/app/input/InputSystem.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/PopUpSystem.h"

namespace presswork::automation {

bool LevelTakesTouches() {
  auto* states = Vantor::FindSystem<GameStateSystem>();
  auto* input = Vantor::FindSystem<InputSystem>();
  if (!states || !states->CurrentGameState() || states->IsGameInitialState() || !input || !input->IsEnabled())
    return false;
  // Must come before the ray: a pop-up lying over the middle can hide the level's input surface,
  // yet it is itself ready for a tap.
  if (auto* popUps = Vantor::FindSystem<PopUpSystem>(); popUps && popUps->IsActivePopUp()) return true;
  engine::RaycastResult hit;
  const engine::Vector2 middle{static_cast<float>(engine::Screen::Width()) * 0.5f,
                               static_cast<float>(engine::Screen::Height()) * 0.5f};
  const engine::SceneObject* object = engine::EventSystem::Current().Raycast(middle, hit) ? hit.object.Get() : nullptr;
  // The ray may hit something nested inside the input surface, so the search goes up through the
  // parents.
  return object && object->GetComponentInParent<InputCanvas>();
}

}  // namespace presswork::automation
