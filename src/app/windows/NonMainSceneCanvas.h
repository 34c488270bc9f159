#pragma once
// A canvas that lives outside the main scene: drawn by the interface camera in camera space.

#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

namespace presswork {

class NonMainSceneCanvas : public engine::Component {
 public:
  void Awake() override;

 private:
  engine::Canvas* GetCanvas();
  engine::Ref<engine::Canvas> _canvas;
};

}  // namespace presswork
