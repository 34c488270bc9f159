/*
 * Scrolls the gold bar material with an endless tween tied to the pool controller's lifetime, and
 * puts the offset back when it stops.
 */
#include "src/production/sheets/SheetKinds.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace presswork {

void GoldPaperPoolController::Initialize() {
  PaperPoolController<GoldPaper>::Initialize();
  if (!goldBarMaterial) return;
  // The lambdas capture this local pointer, not the controller.
  engine::MeshRenderer* material = goldBarMaterial;
  material->textureOffset = {0, 0};
  engine::Engine::Get()
      .Tweens()
      .To([material] { return material->textureOffset; }, [material](engine::Vector2 v) { material->textureOffset = v; },
          engine::Vector2{1, 0}, 1.0f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart)
      .SetId(*this);
}

void GoldPaperPoolController::DeInitialize() {
  StopScroll();
  PaperPoolController<GoldPaper>::DeInitialize();
}

void GoldPaperPoolController::StopScroll() {
  // Destruction and application quit also lead here, when the engine may already be gone.
  if (engine::Engine::Exists()) engine::Engine::Get().Tweens().KillById(*this);
  if (goldBarMaterial) goldBarMaterial->textureOffset = {0, 0};
}

}  // namespace presswork
