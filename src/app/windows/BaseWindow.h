#pragma once
// The base of every window: a component on a canvas that appears and disappears through a fixed
// sequence of hooks, passes the request on to the windows nested inside it and reports
// IsVisible when all of them are done. It registers with the window system at its start step.
//
// Appear:    IsAppearing; OnPreAppear; touch blocking on; nested windows appear; one frame;
//            AppearProgress; wait for the nested windows; IsVisible; OnAppearingComplete.
// Disappear: IsDisappearing; OnPreDisappear; nested windows disappear; touch blocking off; one
//            frame; DisappearProgress; wait for the nested windows; hidden;
//            OnDisappearingComplete; touch blocking off; deactivated if asked.
// The two do not cancel each other: a window asked to disappear while appearing runs both.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"
#include "src/app/windows/IWindow.h"

namespace presswork {

class BaseWindow : public engine::Component, public IWindow {
 public:
  BaseWindow() = default;
  explicit BaseWindow(engine::RenderMode cameraRenderMode) : cameraRenderMode(cameraRenderMode) {}

  engine::RenderMode CameraRenderMode() const override { return cameraRenderMode; }
  bool IsInitialized() const override { return isInitialized; }
  bool IsVisible() const override { return isVisible; }
  bool IsAppearing() const override { return isAppearing; }
  bool IsDisappearing() const override { return isDisappearing; }
  engine::CanvasGroup* CanvasGroup() override;
  engine::Canvas* Canvas() override;
  engine::RectTransform* RectTransform() override;
  const std::vector<engine::Ref<BaseWindow>>& Windows() override;

  void SetActive(bool isActive) override;
  void SetInteractible(bool isInteractable) override;
  void SetBlocksRaycasts(bool blocks);
  void SetActiveBlocker(bool active);

  void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) override;
  void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt,
                 bool disactivate = false) override;

  // Authored.
  void SetCameraRenderMode(engine::RenderMode mode) { cameraRenderMode = mode; }
  void SetBlockerObject(engine::SceneObject* blocker) { blockerObject = blocker; }
  engine::SceneObject* BlockerObject() const { return blockerObject.Get(); }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Fades the window's canvas group linearly to alpha over the duration; ends when done.
  engine::Routine FadeTo(float alpha, float duration);
  virtual void Initialize() {}
  virtual void OnPreAppear() {}
  virtual engine::Routine AppearProgress();
  virtual void OnAppearingComplete();
  virtual void OnPreDisappear() {}
  virtual engine::Routine DisappearProgress();
  virtual void OnDisappearingComplete() {}

 private:
  engine::Routine AppearRoutine(std::optional<float> delay, std::optional<float> duration);
  engine::Routine DisappearRoutine(std::optional<float> delay, std::optional<float> duration, bool disactivate);
  bool AnyNestedAppearing();
  bool AnyNestedDisappearing();

  engine::RenderMode cameraRenderMode = engine::RenderMode::ScreenSpaceOverlay;  // authored
  engine::Ref<engine::SceneObject> blockerObject;                                // authored, optional
  bool isInitialized = false;
  bool isVisible = false;
  bool isAppearing = false;
  bool isDisappearing = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> rectTransform;
  std::vector<engine::Ref<BaseWindow>> windows;
  bool windowsGathered = false;
};

}  // namespace presswork
