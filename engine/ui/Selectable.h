#pragma once
// Base of the UI controls (Button, Toggle, Slider): the interactable switch, the pointer state
// (hovered, pressed) and the colour-tint transition it shows on its target graphic (by default
// the Graphic on its own object). A control reacts only while it is interactable: its own
// switch on, every canvas group above it interactable, and it is active and enabled.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState : uint8_t { Normal, Highlighted, Pressed, Disabled };
enum class Transition : uint8_t { None, ColorTint };

struct ColorBlock {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool b);
  // The switch, the canvas groups and the component's own state together.
  bool IsInteractable() const;
  SelectionState CurrentState() const;

  Transition GetTransition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* g);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  // Keeps the tint in step with states that change without an event (a canvas group turning
  // non-interactable).
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  Selectable() = default;
  void ApplyTransition();

 private:
  Ref<Graphic> targetGraphic_;
  ColorBlock colors_;
  Transition transition_ = Transition::ColorTint;
  SelectionState applied_ = SelectionState::Normal;
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
