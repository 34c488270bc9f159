#pragma once
// A screen-space interface element shown and hidden as a whole. Delay and duration are passed
// on to nested windows; what they mean is up to each window's own sequence.

#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace presswork {

class BaseWindow;

class IWindow {
 public:
  virtual ~IWindow() = default;

  virtual engine::RenderMode CameraRenderMode() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsVisible() const = 0;
  virtual bool IsAppearing() const = 0;
  virtual bool IsDisappearing() const = 0;
  virtual engine::CanvasGroup* CanvasGroup() = 0;
  virtual engine::Canvas* Canvas() = 0;
  virtual engine::RectTransform* RectTransform() = 0;
  virtual const std::vector<engine::Ref<BaseWindow>>& Windows() = 0;

  virtual void SetActive(bool isActive) = 0;
  virtual void SetInteractible(bool isInteractable) = 0;
  virtual void Appear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) = 0;
  virtual void Disappear(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt,
                         bool disactivate = false) = 0;
};

}  // namespace presswork
