#pragma once
// Base of the UI components that draw (Image, Text): a colour, whether the pointer can hit it,
// and the tint that controls' colour transitions put over it. A graphic needs a RectTransform
// (one is added when it is enabled) and draws and takes the pointer only inside a canvas.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class Camera;
class RectTransform;

class Graphic : public Component {
 public:
  ~Graphic() override;

  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  // Whether the pointer can hit it (it then blocks whatever lies below).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool b) { raycastTarget_ = b; }
  // Set by a control's colour transition; the renderer multiplies it in.
  Color Tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  // What the renderer draws with: colour times tint, alpha also times the canvas groups'.
  Color DrawColor() const;

  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;

  // Whether the screen point falls inside its rectangle seen through the camera (null for
  // overlays). Enabled state, raycastTarget and canvas groups are the caller's to check.
  bool HitTest(Vector2 screenPoint, const Camera* eventCamera) const;

  // Registration with the UI; final so a subclass cannot skip it.
  void OnEnable() final;
  void OnDisable() final;

 protected:
  Graphic() = default;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  bool registered_ = false;
};

}  // namespace engine
