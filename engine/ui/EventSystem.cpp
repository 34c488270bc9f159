/*
 * Turns pointer actions into calls on the handler interfaces of components. Process routes each
 * action to Down, Move or Up; these cast a ray for the topmost graphic, store the result in the
 * pointer's data and call handlers on objects found by climbing from the hit. A press records in
 * that data who took the press and who would take a drag, and later moves and the release work
 * from those records. Handlers may destroy objects, so the records are Refs that are read again
 * after calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine {
namespace {

constexpr double kClickInterval = 0.3;  // real seconds between presses that count as one series
constexpr size_t kMaxDepth = 64;        // deeper hierarchies compare by their top 64 levels

SceneObject* ParentOf(const SceneObject& o) {
  const Transform* p = o.GetTransform().Parent();
  return p ? &p->GetSceneObject() : nullptr;
}

// The cast reaches the interface although Component itself doesn't derive from it. A disabled
// component doesn't count, so a climb goes past an object whose only handler is disabled.
template <class H>
bool HasHandler(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// Begins with the object itself and returns the object, not the component; null in gives null out.
template <class H>
SceneObject* FindHandler(SceneObject* o) {
  for (; o; o = ParentOf(*o))
    if (HasHandler<H>(*o)) return o;
  return nullptr;
}

// Calls fn on each active, enabled component of the object that implements H. Handlers may
// add or destroy components and objects, so the list is re-read by index after each call.
template <class H, class Fn>
void Execute(SceneObject* object, Fn&& fn) {
  if (!object) return;
  const Ref<SceneObject> ref(object);
  for (size_t i = 0;; ++i) {
    SceneObject* live = ref.Get();
    if (!live || i >= live->Components().size()) return;
    Component* c = live->Components()[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<H*>(c)) fn(*h);
  }
}

// Calls only the nearest object that has a handler; ancestors further up with the same interface
// hear nothing. Returns that object so the caller can remember it as the gesture's target, or
// null.
template <class H, class Fn>
SceneObject* ExecuteHierarchy(SceneObject* from, Fn&& fn) {
  SceneObject* target = FindHandler<H>(from);
  Execute<H>(target, fn);
  return target;
}

// Depth-first hierarchy order across the loaded scenes (in load order, then the persistent
// scene): negative if a comes first (is drawn below b), positive if after, 0 if the same.
int SceneRank(const Scene* scene) {
  SceneManager& scenes = Engine::Get().Scenes();
  const auto& loaded = scenes.LoadedScenes();
  for (size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].get() == scene) return static_cast<int>(i);
  return static_cast<int>(loaded.size());
}

// Fills out from the root down to the object and returns the length, which is at least 1. The
// climb goes the other way, hence the reversal at the end.
size_t Chain(const SceneObject& o, std::array<const Transform*, kMaxDepth>& out) {
  std::array<const Transform*, kMaxDepth> up;
  size_t n = 0;
  for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
    // When full, the deepest entry is dropped to make room, so the root is kept and a chain of 70
    // loses its 6 lowest levels.
    if (n == kMaxDepth) std::copy(up.begin() + 1, up.end(), up.begin()), --n;
    up[n++] = t;
  }
  for (size_t i = 0; i < n; ++i) out[i] = up[n - 1 - i];
  return n;
}

// Compares the two root-to-object paths at the first level where they differ. For A/B/C against
// A/D, B and D are compared by sibling index; for A against A/B the path of A runs out first, so A
// is the lower one.
int CompareHierarchy(const SceneObject& a, const SceneObject& b) {
  if (&a == &b) return 0;
  std::array<const Transform*, kMaxDepth> pa, pb;
  const size_t na = Chain(a, pa), nb = Chain(b, pb);
  if (pa[0] != pb[0]) {
    const int ra = SceneRank(pa[0]->GetSceneObject().GetScene()), rb = SceneRank(pb[0]->GetSceneObject().GetScene());
    if (ra != rb) return ra < rb ? -1 : 1;
    return pa[0]->SiblingIndex() < pb[0]->SiblingIndex() ? -1 : 1;
  }
  size_t i = 1;
  while (i < na && i < nb && pa[i] == pb[i]) ++i;
  if (i == na && i == nb) return 0;
  if (i == na) return -1;  // a is an ancestor of b: drawn first
  if (i == nb) return 1;
  return pa[i]->SiblingIndex() < pb[i]->SiblingIndex() ? -1 : 1;
}

}  // namespace

// A graphic under the pointer with its sort keys, filled in before sorting so that comparing needs
// no further walk to the canvases.
struct detail::UiHit {
  RaycastResult result;
  const SceneObject* object;
  const SceneObject* sortingObject;
  const Canvas* sorting;
  size_t registration;
  float cameraDepth;
  float canvasDistance;
  int sortingOrder;
  bool overlay;
};

namespace {
using Hit = detail::UiHit;

// Whether a is drawn above b; a strict order whose keys below the sorting canvas depend on
// that canvas alone, so it stays transitive.
bool Above(const Hit& a, const Hit& b) {
  if (a.overlay != b.overlay) return a.overlay;
  if (!a.overlay && a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.sorting != b.sorting) {
    // Reached with two sorting canvases of equal order: the nearer wins, then the later in the
    // hierarchy. Graphics of one sorting canvas skip this and go by their own places.
    if (a.canvasDistance != b.canvasDistance) return a.canvasDistance < b.canvasDistance;
    if (const int c = CompareHierarchy(*a.sortingObject, *b.sortingObject); c != 0) return c > 0;
  }
  if (const int c = CompareHierarchy(*a.object, *b.object); c != 0) return c > 0;
  // Two graphics on one object tie on everything else; the one later in the runtime's list counts
  // as above.
  return a.registration > b.registration;
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Current() { return UiRuntime::Get().events; }

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) return;
  // Gestures under way are dropped without calling handlers. Touch slots are freed, while mouse
  // slots are cleared but stay in use.
  for (Slot& s : slots_) {
    if (!s.inUse) continue;
    ClearPointer(*s.data);
    if (!IsMousePointer(s.data->pointerId)) s.inUse = false;
  }
}

// A negative dragThreshold_ selects the derived value: 10 pixels at 160 dpi, so 20 at 320 dpi, and
// a flat 10 when the screen reports no density.
float EventSystem::DragThreshold() const {
  if (dragThreshold_ >= 0) return dragThreshold_;
  const float dpi = Screen::Dpi();
  return dpi > 0 ? 10.0f * dpi / 160.0f : 10.0f;
}

// Ray casts ------------------------------------------------------------------------------------

size_t EventSystem::RaycastAll(Vector2 point, std::vector<RaycastResult>& out) {
  out.clear();
  UiRuntime* ui = UiRuntime::Find();
  if (!ui) return 0;
  // One layout pass up front; the tests below then read the layout as it stands.
  ui->UpdateLayout();
  std::vector<Hit>& hits = hits_;
  hits.clear();
  // Neighbouring graphics mostly share a canvas, and nothing changes during the casts, so the
  // walks to a canvas's root and sorting canvas are made once per run of graphics on it.
  const Canvas* seen = nullptr;
  const Canvas* sorting = nullptr;
  bool overlay = false;
  Camera* camera = nullptr;
  bool cameraSees = false;
  for (size_t i = 0; i < ui->graphics.size(); ++i) {
    Graphic* g = ui->graphics[i];
    if (!g->RaycastTarget() || !g->IsActiveAndEnabled()) continue;
    Canvas* canvas = g->GetCanvas();
    if (!canvas) continue;
    if (canvas != seen) {
      seen = canvas;
      const Canvas* root = canvas->RootCanvas();
      overlay = root->EffectiveRenderMode() == RenderMode::ScreenSpaceOverlay;
      camera = overlay ? nullptr : root->EventCamera();
      cameraSees = camera && camera->PixelRect().Contains(point);
      sorting = canvas->SortingCanvas();
    }
    if (!overlay && !cameraSees) continue;
    const RectTransform* rt = g->GetRectTransform();
    if (!rt) continue;
    Vector2 local;
    Vector3 world;
    float distance = 0;
    if (!rt->LocalHit(point, camera, local, &world, &distance) || !rt->CurrentRect().Contains(local)) continue;
    if (camera && (distance < camera->NearClipPlane() || distance > camera->FarClipPlane())) continue;
    SceneObject& object = g->GetSceneObject();
    if (!CanvasGroup::BlocksRaycastsAt(object)) continue;

    Hit h;
    h.result.object = &object;
    h.result.graphic = g;
    h.result.canvas = canvas;
    h.result.screenPosition = point;
    h.result.worldPosition = world;
    h.result.distance = distance;
    h.result.sortingOrder = sorting->SortingOrder();
    h.object = &object;
    h.sortingObject = &sorting->GetSceneObject();
    h.sorting = sorting;
    h.registration = i;
    h.cameraDepth = camera ? camera->Depth() : 0;
    // Distance along the camera's view direction, measured to the sorting canvas and not the
    // graphic, so every graphic of that canvas gets the same key and Above stays consistent.
    h.canvasDistance =
        camera ? Dot(sorting->GetTransform().Position() - camera->GetTransform().Position(), camera->GetTransform().Forward())
               : 0;
    h.sortingOrder = h.result.sortingOrder;
    h.overlay = overlay;
    hits.push_back(h);
  }
  std::sort(hits.begin(), hits.end(), Above);
  for (const Hit& h : hits) out.push_back(h.result);
  return out.size();
}

bool EventSystem::Raycast(Vector2 point, RaycastResult& result) {
  RaycastAll(point, scratch_);
  result = scratch_.empty() ? RaycastResult{} : scratch_.front();
  return result.IsValid();
}

bool EventSystem::IsPointerOverUi(Vector2 point) {
  RaycastResult r;
  return Raycast(point, r);
}

// Answers from the pointer's last cast without a new one; a pointer with no slot in use is over
// nothing.
bool EventSystem::IsPointerOverUi(int pointerId) const {
  for (const Slot& s : slots_)
    if (s.inUse && s.data->pointerId == pointerId) return s.data->pointerCurrentRaycast.IsValid();
  return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
  for (const Slot& s : slots_)
    if (s.inUse && s.data->pointerId == pointerId) return s.data.get();
  return nullptr;
}

// Pointer data ---------------------------------------------------------------------------------

PointerEventData* EventSystem::Find(int pointerId) {
  for (Slot& s : slots_)
    if (s.inUse && s.data->pointerId == pointerId) return s.data.get();
  return nullptr;
}

// Returns the pointer's data, taking a free slot or adding one if it has none. The data sits
// behind a unique_ptr, so the reference stays good when another pointer's Acquire makes slots_
// grow.
PointerEventData& EventSystem::Acquire(int pointerId) {
  if (PointerEventData* p = Find(pointerId)) return *p;
  Slot* slot = nullptr;
  for (Slot& s : slots_)
    if (!s.inUse) {
      slot = &s;
      break;
    }
  if (!slot) {
    slots_.push_back({std::make_unique<PointerEventData>(), false});
    slot = &slots_.back();
  }
  // A recycled touch starts clean but keeps its hovered list's capacity.
  PointerEventData& p = *slot->data;
  std::vector<Ref<SceneObject>> hovered = std::move(p.hovered);
  hovered.clear();
  p = PointerEventData{};
  p.hovered = std::move(hovered);
  p.pointerId = pointerId;
  // Touches fall through to Left, which lets controls that accept only the left button, such as
  // Button, answer to a finger.
  p.button = pointerId == kMouseRightPointer    ? PointerButton::Right
             : pointerId == kMouseMiddlePointer ? PointerButton::Middle
                                                : PointerButton::Left;
  slot->inUse = true;
  return p;
}

void EventSystem::Release(PointerEventData& p) {
  for (Slot& s : slots_)
    if (s.data.get() == &p) s.inUse = false;
}

void EventSystem::ClearPointer(PointerEventData& p) {
  p.pressed = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  p.pointerDrag.Reset();
  p.pointerEnter.Reset();
  p.hovered.clear();
  p.pointerCurrentRaycast = {};
}

SceneObject* EventSystem::CastTopmost(PointerEventData& p) {
  Raycast(p.position, p.pointerCurrentRaycast);
  return p.pointerCurrentRaycast.Object();
}

// Enter and exit go to every object between the old and the new target and their nearest
// common ancestor (which keeps its hover).
void EventSystem::UpdateHover(PointerEventData& p, SceneObject* target) {
  SceneObject* old = p.pointerEnter.Get();
  if (old && old == target) return;
  if (!old) {
    // Nothing tracked (or the hovered object is gone): whatever is still alive leaves.
    for (const Ref<SceneObject>& h : p.hovered)
      Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    p.hovered.clear();
  }
  // Moving from C in A/B/C to D in A/D calls exit on C and then B, and enter on D; A is common and
  // hears nothing.
  SceneObject* common = nullptr;
  if (old && target)
    for (SceneObject* o = old; o; o = ParentOf(*o))
      if (target->GetTransform().IsChildOf(o->GetTransform())) {
        common = o;
        break;
      }
  const Ref<SceneObject> targetRef(target), commonRef(common);
  for (Ref<SceneObject> o(old); o && o.Get() != commonRef.Get();) {
    SceneObject* live = o.Get();
    std::erase(p.hovered, o);
    Execute<IPointerExitHandler>(live, [&](IPointerExitHandler& x) { x.OnPointerExit(p); });
    // A handler may have destroyed the object, and then there is no parent to climb to.
    if (!o) break;
    o = ParentOf(*o);
  }
  p.pointerEnter = targetRef.Get();
  for (Ref<SceneObject> o = targetRef; o && o.Get() != commonRef.Get();) {
    p.hovered.push_back(o);
    Execute<IPointerEnterHandler>(o.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(p); });
    if (!o) break;
    o = ParentOf(*o);
  }
}

// Gestures -------------------------------------------------------------------------------------

void EventSystem::Process(PointerAction action, int pointerId, Vector2 position) {
  if (!enabled_) return;
  if (action == PointerAction::Cancel)
    if (const PointerEventData* p = Find(pointerId)) position = p->position;  // a cancel has no place
  if (IsMousePointer(pointerId)) {
    if (action == PointerAction::Move) {
      MoveMouse(position);
      return;
    }
    PointerEventData& p = Acquire(pointerId);
    // A button event at a new place is preceded by a move, so hover and the other buttons' drags
    // are up to date before the press or release.
    if (!(p.position == position)) MoveMouse(position);
    if (action == PointerAction::Down) {
      if (!p.pressed) Down(p, position);
    } else if (p.pressed) {
      Up(p, position, action == PointerAction::Cancel);
    }
    return;
  }
  if (action == PointerAction::Down) {
    // A down for a finger still down means its up was lost: end that gesture first.
    if (PointerEventData* stale = Find(pointerId); stale && stale->pressed) Up(*stale, stale->position, true);
    Down(Acquire(pointerId), position);
    return;
  }
  PointerEventData* p = Find(pointerId);
  // A finger counts only between its down and its up; moves, ups and cancels outside that are
  // dropped.
  if (!p || !p->pressed) return;
  if (action == PointerAction::Move)
    Move(*p, position, false);
  else
    Up(*p, position, action == PointerAction::Cancel);
}

void EventSystem::MoveMouse(Vector2 position) {
  // Every mouse button's gesture sees the move; only the left one's data tracks hovering, as
  // the mouse has one hover state.
  Move(Acquire(kMouseLeftPointer), position, true);
  for (int id : {kMouseRightPointer, kMouseMiddlePointer})
    if (PointerEventData* p = Find(id)) Move(*p, position, false);
}

void EventSystem::Down(PointerEventData& p, Vector2 position) {
  p.delta = {};
  p.position = position;
  p.pressPosition = position;
  p.pressed = true;
  p.eligibleForClick = true;
  p.dragging = false;
  p.useDragThreshold = true;
  const Ref<SceneObject> hit(CastTopmost(p));
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  // A touch has no hover before it lands, so its enter calls come with the press; the mouse's
  // hover follows from its moves.
  if (!IsMousePointer(p.pointerId)) UpdateHover(p, hit.Get());

  SceneObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // With no down handler, the click handler's object takes the press. If a down handler sits
  // nearer the hit than the nearest click handler, its object is the one recorded, and Up then
  // sends no click.
  if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit.Get());
  const double now = Time::UnscaledTime();
  // Each press is timed against the one before: for a mouse button, presses on one object at 1.0,
  // 1.2 and 1.4 seconds count 1, 2 and 3, and one at 1.8 starts again at 1.
  if (pressed && pressed == p.lastPress.Get() && now - p.clickTime < kClickInterval)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.clickTime = now;
  p.lastPress = pressed;
  p.pointerPress = pressed;
  p.rawPointerPress = hit.Get();
  p.pointerDrag = FindHandler<IDragHandler>(hit.Get());
  Execute<IInitializePotentialDragHandler>(
      p.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(PointerEventData& p, Vector2 position, bool trackHover) {
  p.delta = position - p.position;
  p.position = position;
  SceneObject* hit = CastTopmost(p);
  if (trackHover || (p.pressed && !IsMousePointer(p.pointerId))) UpdateHover(p, hit);
  if (!p.pressed || !p.pointerDrag) return;

  if (!p.dragging) {
    const Vector2 d = position - p.pressPosition;
    const float threshold = DragThreshold();
    // Squares are compared to avoid a root: at a threshold of 10 a move of (6, 7) gives 85 and
    // waits, while (6, 8) gives 100 and starts the drag. With useDragThreshold cleared, the first
    // move starts it.
    if (p.useDragThreshold && d.x * d.x + d.y * d.y < threshold * threshold) return;
    Execute<IBeginDragHandler>(p.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    p.dragging = true;
    // From here on the release ends a drag and can't become a click, even back over the pressed
    // object.
    p.eligibleForClick = false;
    // The drag takes the gesture over from a different pressed object.
    if (SceneObject* press = p.pointerPress.Get(); press && press != p.pointerDrag.Get()) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
      p.pointerPress.Reset();
      p.rawPointerPress.Reset();
    }
  }
  Execute<IDragHandler>(p.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Up(PointerEventData& p, Vector2 position, bool cancelled) {
  // The last stretch of movement arrives as a move first, so drags see where they ended.
  if (!(p.position == position)) Move(p, position, IsMousePointer(p.pointerId));
  p.delta = {};
  const Ref<SceneObject> hit(CastTopmost(p));

  Execute<IPointerUpHandler>(p.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  if (!cancelled && p.eligibleForClick) {
    // Read after the up handlers, which may have destroyed the object. The click needs the same
    // object as at the press, so releasing elsewhere sends none.
    SceneObject* press = p.pointerPress.Get();
    if (press && press == FindHandler<IPointerClickHandler>(hit.Get()))
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  }
  // Sent on cancel as well as on a normal release, and after any up and click calls.
  if (p.dragging) Execute<IEndDragHandler>(p.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });

  p.pressed = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  p.pointerDrag.Reset();
  if (!IsMousePointer(p.pointerId)) {
    // A lifted finger hovers over nothing: its objects get their exits before the slot is freed
    // for reuse.
    UpdateHover(p, nullptr);
    Release(p);
  }
}

}  // namespace engine
