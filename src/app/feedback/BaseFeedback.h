#pragma once
// A floating note on the interface (a text, an emoji, a spent skip ticket): it pops up at a
// point, swings about the view axis rotationRepeat times, and either drifts by
// disappearAncOffset while fading out or swings back and shrinks away; then it goes back to the
// feedback system's pool. The fluent setters (FeedbackExtentions.h) set it up before Appear().

#include <random>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/BaseWindow.h"

namespace presswork {

class FeedbackSystem;

class IFeedback {
 public:
  virtual float Duration() const = 0;
  virtual void SetDuration(float d) = 0;
  virtual float Scale() const = 0;
  virtual void SetScale(float s) = 0;
  virtual float RotationAngle() const = 0;
  virtual void SetRotationAngle(float a) = 0;
  virtual int32_t RotationRepeat() const = 0;
  virtual void SetRotationRepeat(int32_t n) = 0;
  virtual engine::Vector3 AppearPosition() const = 0;
  virtual void SetAppearPosition(engine::Vector3 p) = 0;
  virtual engine::Vector2 DisappearAncOffset() const = 0;
  virtual void SetDisappearAncOffset(engine::Vector2 v) = 0;
  virtual bool HasFadeOffDisappear() const = 0;
  virtual void SetHasFadeOffDisappear(bool b) = 0;

 protected:
  ~IFeedback() = default;
};

class BaseFeedback : public BaseWindow, public IFeedback {
 public:
  static constexpr float kGrowSeconds = 0.25f;
  static constexpr float kSwingDelay = 0.1f;
  static constexpr float kFadeExtraSeconds = 0.5f;

  explicit BaseFeedback(engine::RectTransform* content) : content(content) {}

  float Duration() const override { return duration; }
  void SetDuration(float d) override { duration = d; }
  float Scale() const override { return scale; }
  void SetScale(float s) override { scale = s; }
  float RotationAngle() const override { return rotationAngle; }
  void SetRotationAngle(float a) override { rotationAngle = a; }
  int32_t RotationRepeat() const override { return rotationRepeat; }
  void SetRotationRepeat(int32_t n) override { rotationRepeat = n; }
  engine::Vector3 AppearPosition() const override { return appearPosition; }
  void SetAppearPosition(engine::Vector3 p) override { appearPosition = p; }
  engine::Vector2 DisappearAncOffset() const override { return disappearAncOffset; }
  void SetDisappearAncOffset(engine::Vector2 v) override { disappearAncOffset = v; }
  bool HasFadeOffDisappear() const override { return hasFadeOffDisappear; }
  void SetHasFadeOffDisappear(bool b) override { hasFadeOffDisappear = b; }

  engine::RectTransform* Content() const { return content.Get(); }

  // Pool hooks of the feedback system.
  void OnTakenFromPool(FeedbackSystem& owner);
  void OnReturnedToPool();

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;
  void OnAppearingComplete() override;
  // Alpha 1, the content at rest and unseen (scale 0); on creation and on each pool trip.
  virtual void SetDefaults();
  void StopContentAnimations();

  engine::Ref<engine::RectTransform> content;  // authored
  float duration = 0.25f;
  float scale = 1;
  float rotationAngle = 30;
  int32_t rotationRepeat = 5;
  engine::Vector3 appearPosition{};
  engine::Vector2 appearAncPosition{};
  engine::Vector2 disappearAncOffset{0, 50};
  bool hasFadeOffDisappear = true;

 private:
  engine::Ref<engine::Component> pool;
  std::minstd_rand random{0x5eed};
};

}  // namespace presswork
