#pragma once
// Fluent set-up of any feedback item, each answering the item:
//   SetAppearPosition(Create<TextFeedback>(), button)->SetDuration(0.5f) ... then Appear().

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/app/feedback/BaseFeedback.h"

namespace presswork {

// At an interface rectangle's centre (overlay canvases: world positions are screen pixels).
template <class T>
T* SetAppearPosition(T* f, const engine::RectTransform& rectangle) {
  if (!f) return f;
  const engine::Rect r = rectangle.ScreenRect();
  f->SetAppearPosition({r.x + r.width / 2, r.y + r.height / 2, 0});
  return f;
}
// Where the main camera shows a world point.
template <class T>
T* SetAppearPosition(T* f, engine::Vector3 worldPoint) {
  if (!f) return f;
  const engine::Vector2 p = engine::WorldToScreenPoint(engine::Camera::Main(), worldPoint);
  f->SetAppearPosition({p.x, p.y, 0});
  return f;
}
template <class T>
T* SetDisappearAncOffset(T* f, engine::Vector2 v) {
  if (f) f->SetDisappearAncOffset(v);
  return f;
}
template <class T>
T* SetScale(T* f, float s) {
  if (f) f->SetScale(s);
  return f;
}
template <class T>
T* SetDuration(T* f, float d) {
  if (f) f->SetDuration(d);
  return f;
}
template <class T>
T* SetRotationAngle(T* f, float a) {
  if (f) f->SetRotationAngle(a);
  return f;
}
template <class T>
T* SetRotationRepeat(T* f, int32_t n) {
  if (f) f->SetRotationRepeat(n);
  return f;
}
template <class T>
T* SetFadeOffOnDisappear(T* f, bool b) {
  if (f) f->SetHasFadeOffDisappear(b);
  return f;
}

}  // namespace presswork
