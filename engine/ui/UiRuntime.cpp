/*
 * Turns queued platform input into key, mouse and touch state, and runs it together with layout
 * from the engine's preUpdate. The input phase first clears the last frame's transitions and swaps
 * the queue out, then refreshes layout, then applies each event to the state just before passing
 * pointer events on to the event system. A handler therefore sees the state as of its own event,
 * not the end of the frame, and input queued meanwhile waits for the next phase.
 */
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiRuntime.h"

#include <algorithm>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScaleToFit.h"

namespace engine {

// Input state ----------------------------------------------------------------------------------

namespace {
// Mouse pointer ids differ by button but share one cursor, so their moves may merge; touches merge
// only when their ids are equal.
bool SamePointer(int a, int b) { return a == b || (IsMousePointer(a) && IsMousePointer(b)); }
}  // namespace

void InputState::Queue(const Queued& e) {
  // Consecutive moves of one pointer collapse into the latest: a frame's worth of cursor
  // motion is one move, however often the platform reported it.
  if (e.kind == Queued::Kind::Pointer && e.action == PointerAction::Move && !queue_.empty()) {
    // Only the newest entry is compared, so a press, a key or another finger's move in between
    // keeps both moves and their order.
    Queued& last = queue_.back();
    if (last.kind == Queued::Kind::Pointer && last.action == PointerAction::Move &&
        SamePointer(last.pointerId, e.pointerId)) {
      last.position = e.position;
      return;
    }
  }
  queue_.push_back(e);
}

void InputState::BeginFrame(std::vector<Queued>& taken) {
  std::fill(std::begin(keyDown), std::end(keyDown), uint8_t{0});
  std::fill(std::begin(keyUp), std::end(keyUp), uint8_t{0});
  std::fill(std::begin(mouseDown), std::end(mouseDown), false);
  std::fill(std::begin(mouseUp), std::end(mouseUp), false);
  // An ended touch stays listed for the rest of its frame so readers can see the phase. It must go
  // before the loop below, which would turn it back into a resting finger.
  std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  taken.clear();
  // Swapping leaves queue_ empty, so events queued during processing never touch the list being
  // walked.
  std::swap(taken, queue_);
}

Touch* InputState::FindTouch(int id) {
  for (Touch& t : touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void InputState::MouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  // Edges are set only on a real change. A press and release within one frame sets both mouseDown
  // and mouseUp and leaves mouseHeld false.
  if (down && !mouseHeld[button]) mouseDown[button] = true;
  if (!down && mouseHeld[button]) mouseUp[button] = true;
  mouseHeld[button] = down;
}

void InputState::Apply(const Queued& e) {
  if (e.kind == Queued::Kind::Key) {
    const auto k = static_cast<size_t>(e.key);
    if (k >= static_cast<size_t>(Key::Count)) return;
    // A repeated down for a key already held is not a new press.
    if (e.down && !keyHeld[k]) keyDown[k] = 1;
    if (!e.down && keyHeld[k]) keyUp[k] = 1;
    keyHeld[k] = e.down;
    return;
  }
  if (IsMousePointer(e.pointerId)) {
    if (e.action != PointerAction::Cancel) mousePosition = e.position;
    // Pointer id -1 becomes button 0, -2 button 1 and -3 button 2; MouseButton ignores results
    // outside that range.
    if (e.action == PointerAction::Down) MouseButton(-e.pointerId - 1, true);
    if (e.action == PointerAction::Up || e.action == PointerAction::Cancel) MouseButton(-e.pointerId - 1, false);
    return;
  }
  Touch* t = FindTouch(e.pointerId);
  switch (e.action) {
    case PointerAction::Down:
      // An id still in the list, such as a finger lifted earlier this frame, reuses its entry, so
      // no id is listed twice.
      if (!t) t = &touches.emplace_back();
      *t = Touch{e.pointerId, e.position, {}, TouchPhase::Began};
      // Only one finger at a time plays the mouse; others are ignored for this until it lifts or
      // is cancelled.
      if (Application::Settings().touchesAsMouse && mouseTouch_ < 0) {
        mouseTouch_ = e.pointerId;
        mousePosition = e.position;
        MouseButton(0, true);
      }
      break;
    case PointerAction::Move:
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
      // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 10.
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      // A touch that lands and moves in one frame still reads as Began.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      if (mouseTouch_ == e.pointerId) mousePosition = e.position;
      break;
    case PointerAction::Up:
    case PointerAction::Cancel:
      if (!t) return;
      if (e.action == PointerAction::Up) {
        t->deltaPosition += e.position - t->position;
        t->position = e.position;
      }
      t->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      if (mouseTouch_ == e.pointerId) {
        mousePosition = t->position;
        MouseButton(0, false);
        mouseTouch_ = -1;
      }
      break;
  }
}

// Runtime --------------------------------------------------------------------------------------

UiRuntime::UiRuntime() : engine_(&Engine::Get()) {
  token_ = engine_->preUpdate.Connect([this] { RunInputPhase(); });
}

UiRuntime::~UiRuntime() { engine_->preUpdate.Disconnect(token_); }

UiRuntime& UiRuntime::Get() { return Engine::Get().Local<UiRuntime>(); }

UiRuntime* UiRuntime::Find() { return Engine::Exists() ? Engine::Get().FindLocal<UiRuntime>() : nullptr; }

void UiRuntime::RunInputPhase() {
  // A nested run would clear and swap processing_ while the outer loop is walking it.
  if (inInputPhase_) {
    Log::Warning("Input: the input phase was asked to run from inside itself; ignored");
    return;
  }
  inInputPhase_ = true;
  input.BeginFrame(processing_);
  UpdateLayout();
  for (const InputState::Queued& e : processing_) {
    input.Apply(e);
    if (e.kind == InputState::Queued::Kind::Pointer) events.Process(e.action, e.pointerId, e.position);
  }
  processing_.clear();
  inInputPhase_ = false;
}

void UiRuntime::UpdateLayout(bool everything) {
  // Index loops: applying a safe area or refreshing a layout does not register anything, but
  // an index survives if it ever does.
  if (everything) layoutWatch_.Forget();
  layoutWatch_.Begin(canvases, safeAreas, safeAreaBottomReserve);
  for (size_t i = 0; i < safeAreas.size(); ++i)
    if (layoutWatch_.StaleArea(i)) safeAreas[i]->Apply();
  for (size_t i = 0; i < canvases.size(); ++i) {
    const Canvas* c = canvases[i];
    // Nested canvases are left to their root, whose refresh covers the subtree.
    if (!layoutWatch_.StaleCanvas(i) || !c->IsRootCanvas()) continue;
    if (const RectTransform* rt = FindExact<RectTransform>(c->GetSceneObject()))
      RectTransform::RefreshSubtree(rt->GetTransform(), rt->Refresh());
  }
  layoutWatch_.End(canvases, safeAreas, safeAreaBottomReserve);
  // A scale moves no rectangle, so the refreshed layout stands.
  for (size_t i = 0; i < scalesToFit.size(); ++i) scalesToFit[i]->Apply();
}

}  // namespace engine
