#include "src/automation/Finger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputCanvas.h"
#include "src/app/input/InputSystem.h"
#include "src/app/input/WorldUI_InputHandler.h"
#include "src/framework/systems/Vantor.h"

namespace presswork::automation {

namespace {

constexpr int kPointerId = 0;  // the first finger
// A finger aims only at what it can see: a button showing a sliver past the screen's edge is
// dragged into view first. Shown enough means half of it, or a fingertip's width of a big one.
constexpr float kFingertipPixels = 64;

bool ShowsEnough(const engine::Rect& whole, const engine::Rect& visible) {
  return visible.width >= std::min(whole.width * 0.5f, kFingertipPixels) &&
         visible.height >= std::min(whole.height * 0.5f, kFingertipPixels);
}

engine::Camera* MainCamera() {
  if (engine::Camera* camera = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag)) return camera;
  return engine::Camera::Main();
}

// Interface elements are placed by their rectangle; world objects (world-space canvases
// included) are seen through the main camera.
bool IsInterfaceElement(const engine::SceneObject& object) {
  if (!object.GetComponent<engine::RectTransform>()) return false;
  const engine::Canvas* canvas = engine::Canvas::Nearest(object);
  return canvas && canvas->RootCanvas()->GetRenderMode() != engine::RenderMode::WorldSpace;
}

const engine::BoxCollider* ColliderOf(const engine::SceneObject& object) {
  if (const auto* own = object.GetComponent<engine::BoxCollider>(); own && own->IsActiveAndEnabled()) return own;
  const engine::Transform& t = object.GetTransform();
  for (size_t i = 0; i < t.ChildCount(); ++i) {
    const engine::SceneObject& child = t.GetChild(i)->GetSceneObject();
    if (!child.ActiveInHierarchy()) continue;
    if (const auto* c = child.GetComponent<engine::BoxCollider>(); c && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

engine::Rect ScreenRect() {
  return engine::Screen::PixelRect();
}

std::optional<engine::Rect> Intersection(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return engine::Rect::MinMax(x0, y0, x1, y1);
}

// The touch reaches the target when it lands on the target itself or on a part of it (a button's
// label), or on the element that owns the target (a button whose label was asked for).
bool Reaches(const engine::SceneObject& hit, const engine::SceneObject& target) {
  return hit.GetTransform().IsChildOf(target.GetTransform()) || target.GetTransform().IsChildOf(hit.GetTransform());
}

// Why a path leads nowhere, for the message: how far it goes in the first object named like its
// head, and whether the part after that is missing or switched off.
std::string WhereThePathEnds(std::string_view path) {
  const size_t first = path.find('/');
  const std::string_view head = path.substr(0, first);
  int heads = 0;
  std::string why;
  engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
    if (o.Name() != head) return false;
    if (heads++ > 0) return false;
    const engine::SceneObject* object = &o;
    std::string reached(head);
    for (size_t slash = first; slash != std::string_view::npos;) {
      const size_t start = slash + 1;
      slash = path.find('/', start);
      const std::string_view part = path.substr(start, slash - start);
      const engine::Transform* child = object->GetTransform().Find(part);
      if (!child) {
        why = "; " + reached + " has no '" + std::string(part) + "'";
        return false;
      }
      object = &child->GetSceneObject();
      reached += "/" + std::string(part);
      if (!object->ActiveInHierarchy()) {
        why = "; " + reached + (object->ActiveSelf() ? " is under an inactive parent" : " is switched off");
        return false;
      }
    }
    return false;
  });
  if (heads == 0) return "; nothing is named '" + std::string(head) + "'";
  return why + (heads > 1 ? " (" + std::to_string(heads) + " objects are named '" + std::string(head) + "')" : "");
}

}  // namespace

std::string PathOf(const engine::SceneObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* p = object.GetTransform().Parent(); p; p = p->Parent())
    path = p->GetSceneObject().Name() + "/" + path;
  return path;
}

engine::SceneObject* FindByPath(std::string_view path) {
  const size_t first = path.find('/');
  const std::string_view head = path.substr(0, first);
  // The rest of the path from one object named like its head, or null.
  const auto walk = [&](engine::SceneObject* object) {
    size_t slash = first;
    while (object && slash != std::string_view::npos) {
      const size_t start = slash + 1;
      slash = path.find('/', start);
      engine::Transform* child = object->GetTransform().Find(path.substr(start, slash - start));
      object = child && child->GetSceneObject().ActiveInHierarchy() ? &child->GetSceneObject() : nullptr;
    }
    return object;
  };
  // Several objects may share the head's name (a pooled window shown again while its last
  // instance fades out): the path is the first of them it leads through.
  engine::SceneObject* found = nullptr;
  engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
    if (o.Name() == head) found = walk(&o);
    return found != nullptr;
  });
  return found;
}

std::optional<engine::Rect> ScreenRectOf(const engine::SceneObject& object) {
  if (IsInterfaceElement(object)) return object.GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::Camera* camera = MainCamera();
  if (!camera) return std::nullopt;
  const engine::BoxCollider* collider = ColliderOf(object);
  if (!collider) {
    const engine::Vector3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
    if (p.z <= 0) return std::nullopt;
    return engine::Rect{p.x, p.y, 0, 0};
  }
  // The bounds of the box's eight corners; a box reaching behind the camera has no screen shape.
  const engine::Transform& t = collider->GetSceneObject().GetTransform();
  const engine::Vector3 c = collider->Center(), h = collider->Size() * 0.5f;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 corner{c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)};
    const engine::Vector3 p = camera->WorldToScreenPoint(t.TransformPoint(corner));
    if (p.z <= 0) return std::nullopt;
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return engine::Rect::MinMax(x0, y0, x1, y1);
}

namespace {

// The topmost interface element under the point (the input surface where nothing else is).
engine::SceneObject* InterfaceTargetAt(engine::Vector2 point) {
  engine::RaycastResult top;
  return engine::EventSystem::Current().Raycast(point, top) ? top.Object() : nullptr;
}

// What a touch that falls through the input surface reaches in the world, or null.
engine::SceneObject* WorldTargetAt(engine::Vector2 point) {
  // The surface passes touches to the world only while the game takes input.
  const InputSystem* input = Vantor::FindSystem<InputSystem>();
  const engine::Camera* camera = MainCamera();
  if (!input || !input->IsEnabled() || !camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(point), hit, engine::Physics::kInfinity,
                                WorldUI_InputHandler::kDefaultRaycastLayers))
    return nullptr;
  return &hit.collider->GetSceneObject();
}

bool IsInputSurface(const engine::SceneObject& object) { return object.GetComponent<InputCanvas>() != nullptr; }

}  // namespace

engine::SceneObject* TouchTargetAt(engine::Vector2 point) {
  engine::SceneObject* element = InterfaceTargetAt(point);
  if (!element || !IsInputSurface(*element)) return element;
  engine::SceneObject* world = WorldTargetAt(point);
  return world ? world : element;
}

bool ReachesTheView(engine::Vector2 point) {
  const engine::SceneObject* element = InterfaceTargetAt(point);
  return element && IsInputSurface(*element);
}

std::optional<engine::Vector2> TouchPointOf(std::string_view path, std::string* error) {
  const engine::SceneObject* object = FindByPath(path);
  if (!object) {
    if (error) *error = "no active object named '" + std::string(path) + "'" + WhereThePathEnds(path);
    return std::nullopt;
  }
  return TouchPointOf(*object, path, error);
}

std::optional<engine::Vector2> TouchPointOf(const engine::SceneObject& object, std::string_view path,
                                            std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<engine::Vector2> {
    if (error) *error = std::string(path) + " " + why;
    return std::nullopt;
  };
  const std::optional<engine::Rect> rect = ScreenRectOf(object);
  const std::optional<engine::Rect> visible = rect ? Intersection(*rect, ScreenRect()) : std::nullopt;
  // A world object without a collider has a point for a shape.
  const bool isPoint = rect && rect->width == 0 && rect->height == 0 && ScreenRect().Contains(rect->Min());
  if (!visible && !isPoint) return fail("is not on screen");
  if (visible && !isPoint && !ShowsEnough(*rect, *visible)) return fail("is not on screen: most of it lies past the edge");
  const engine::Vector2 point = visible ? visible->Center() : rect->Min();
  // An interface element meets the touch first; a world object only through the input surface.
  const engine::SceneObject* element = InterfaceTargetAt(point);
  const engine::SceneObject* hit =
      IsInterfaceElement(object) || !element || !IsInputSurface(*element) ? element : WorldTargetAt(point);
  if (!hit) return fail("takes no touch now");
  if (!Reaches(*hit, object)) return fail("is covered by " + PathOf(*hit));
  return point;
}

void Tap(engine::Engine& engine, engine::Vector2 point, double frameStep) {
  engine::Input::QueuePointerDown(kPointerId, point);
  engine.Frame(frameStep);
  engine::Input::QueuePointerUp(kPointerId, point);
  engine.Frame(frameStep);
}

void Drag(engine::Engine& engine, engine::Vector2 from, engine::Vector2 to, int frames, double frameStep) {
  frames = std::max(frames, 1);
  engine::Input::QueuePointerDown(kPointerId, from);
  engine.Frame(frameStep);
  for (int i = 1; i <= frames; ++i) {
    engine::Input::QueuePointerMove(kPointerId, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    engine.Frame(frameStep);
  }
  engine::Input::QueuePointerUp(kPointerId, to);
  engine.Frame(frameStep);
}

}  // namespace presswork::automation
