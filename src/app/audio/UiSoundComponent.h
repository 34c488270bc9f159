#pragma once
// The tap sound of an interface element: when the element is clicked, its sound plays through
// the sound system (if the player has sound on).

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "src/app/audio/AudioData.h"

namespace presswork {

class SoundSystem;

class UiSoundComponent : public engine::Component, public engine::IPointerClickHandler {
 public:
  UiSoundComponent() = default;
  explicit UiSoundComponent(SoundType type) : soundType(type) {}

  void OnPointerClick(engine::PointerEventData& data) override;

 private:
  // The sound is the sound system's entry of this type (the data lives with the system).
  std::optional<SoundType> soundType;
  engine::Ref<SoundSystem> _soundSystem;
};

// Gives every button under root the click sound, unless it has a tap sound already.
void AddButtonClickSounds(engine::SceneObject& root);

}  // namespace presswork
