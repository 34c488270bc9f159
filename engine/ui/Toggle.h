#pragma once
// An on/off control: a click flips it while interactable. Its check graphic (optional) is
// enabled exactly while it is on.

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;

  bool IsOn() const { return isOn_; }
  // Notifies onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* CheckGraphic() const { return check_.Get(); }
  void SetCheckGraphic(Graphic* g);

  UiEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& data) override;

 private:
  void ShowCheck();

  Ref<Graphic> check_;
  bool isOn_ = false;
};

}  // namespace engine
