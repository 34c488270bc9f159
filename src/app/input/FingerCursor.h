#pragma once
// A finger drawn where the player touches, for screen recordings. The controller moves the
// cursor to the pointer each frame (through the interface camera's viewport) and presses and
// releases it with the primary button; the cursor shrinks while pressed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace presswork {

class CameraSystem;

// A cursor that can be shown, moved, pressed and released.
class BaseCursor : public engine::Component {
 public:
  virtual void SetActive(bool flag) = 0;
  virtual void SetAnchoredPosition(engine::Vector2 position) = 0;
  virtual void Press() = 0;
  virtual void Release() = 0;
};

// Drives a cursor from the pointer.
class BaseCursorController : public engine::Component {
 public:
  explicit BaseCursorController(BaseCursor* cursor = nullptr) : cursor(cursor) {}
  BaseCursor* Cursor() const { return cursor.Get(); }

 protected:
  engine::Ref<BaseCursor> cursor;  // authored
};

class FingerCursor : public BaseCursor {
 public:
  static constexpr float kPressedScaleFactor = 0.7f;
  static constexpr float kScaleTime = 0.1f;

  void Start() override;
  void SetActive(bool flag) override;
  void SetAnchoredPosition(engine::Vector2 position) override;
  void Press() override;
  void Release() override;

  engine::RectTransform* Rect();

 private:
  engine::Image* CursorImage();

  engine::RectTransform* rect = nullptr;
  engine::Image* image = nullptr;
  engine::Vector3 defaultScale = engine::Vector3::One();
};

class FingerCursorController : public BaseCursorController {
 public:
  explicit FingerCursorController(BaseCursor* cursor = nullptr) : BaseCursorController(cursor) {}

  void Start() override;
  void Update() override;

 private:
  engine::Ref<CameraSystem> _cameraSystem;
  engine::Vector2 size;  // of the cursor's parent rect
};

}  // namespace presswork
