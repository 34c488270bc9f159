#include "PointerCommands.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace presswork::cli {
namespace {
constexpr int kPointerId = 0;  // the first finger
constexpr int kPanFrames = 10;
}  // namespace

// "Press0Unlock/UpgradeWorldUIButton": an active object, then its children by name.
engine::SceneObject* FindByPath(std::string_view path) {
  size_t slash = path.find('/');
  engine::SceneObject* object = engine::FindSceneObject(path.substr(0, slash));
  while (object && slash != std::string_view::npos) {
    const size_t start = slash + 1;
    slash = path.find('/', start);
    engine::Transform* child = object->GetTransform().Find(path.substr(start, slash - start));
    object = child && child->GetSceneObject().ActiveInHierarchy() ? &child->GetSceneObject() : nullptr;
  }
  return object;
}

std::optional<engine::Vector2> ScreenPointOf(std::string_view objectName, std::string* error) {
  engine::SceneObject* object = FindByPath(objectName);
  if (!object) {
    if (error) *error = "no active object named '" + std::string(objectName) + "'";
    return std::nullopt;
  }
  // Interface elements are found by their rectangle; world objects (world-space canvases
  // included) through the main camera.
  const engine::Canvas* canvas = engine::Canvas::Nearest(*object);
  if (auto* rect = object->GetComponent<engine::RectTransform>();
      rect && !(canvas && canvas->GetRenderMode() == engine::RenderMode::WorldSpace))
    return rect->ScreenRect().Center();
  engine::Camera* camera = engine::Camera::FindWithTag("MAINCamera");
  if (!camera) camera = engine::Camera::Main();
  if (!camera) {
    if (error) *error = "no main camera to see '" + std::string(objectName) + "'";
    return std::nullopt;
  }
  const engine::Vector3 p = camera->WorldToScreenPoint(object->GetTransform().Position());
  return engine::Vector2{p.x, p.y};
}

void TapAt(engine::Engine& engine, engine::Vector2 point, double frameStep) {
  engine::Input::QueuePointerDown(kPointerId, point);
  engine.Frame(frameStep);
  engine::Input::QueuePointerUp(kPointerId, point);
  engine.Frame(frameStep);
}

void PanBy(engine::Engine& engine, engine::Vector2 delta, double frameStep) {
  const engine::Vector2 start{static_cast<float>(engine::Screen::Width()) * 0.5f,
                              static_cast<float>(engine::Screen::Height()) * 0.5f};
  engine::Input::QueuePointerDown(kPointerId, start);
  engine.Frame(frameStep);
  for (int i = 1; i <= kPanFrames; ++i) {
    engine::Input::QueuePointerMove(kPointerId, start + delta * (static_cast<float>(i) / kPanFrames));
    engine.Frame(frameStep);
  }
  engine::Input::QueuePointerUp(kPointerId, start + delta);
  engine.Frame(frameStep);
}

}  // namespace presswork::cli
