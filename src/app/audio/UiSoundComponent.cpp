/*
 * Plays an element's sound when it is clicked, and equips whole trees of buttons with the click
 * sound.
 */
#include "src/app/audio/UiSoundComponent.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "src/app/audio/SoundSystem.h"

namespace presswork {

void UiSoundComponent::OnPointerClick(engine::PointerEventData&) {
  SoundSystem* sounds = Vantor::GetSystem(_soundSystem);
  // Looking the record up here lets an unset type, an absent system and an unknown type all end in
  // the warning. A found sound also proves that sounds is not null below.
  const Sound* sound = soundType && sounds ? sounds->GetSoundData({}, *soundType) : nullptr;
  if (!sound) {
    engine::Log::Warning("Sound has not been assigned to the " + GetSceneObject().Name());
    return;
  }
  sounds->PlayUI(sound, {}, SoundType::None);
}

void AddButtonClickSounds(engine::SceneObject& root) {
  if (root.GetComponent<engine::Button>() && !root.GetComponent<UiSoundComponent>())
    root.AddComponent<UiSoundComponent>(SoundType::ButtonClick);
  engine::Transform& t = root.GetTransform();
  // Descends through every child, buttons included, so nested buttons are reached too.
  for (size_t i = 0; i < t.ChildCount(); ++i) AddButtonClickSounds(t.GetChild(i)->GetSceneObject());
}

}  // namespace presswork
