#include "src/automation/ViewDragger.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "src/app/input/IClickable.h"
#include "src/automation/Finger.h"
#include "src/camera/LevelCamera.h"
#include "src/camera/LevelCameraTarget.h"

namespace presswork::automation {

namespace {

// A drag as a player makes it: about a quarter of a second.
constexpr double kDragSeconds = 0.25;
// The camera eases after the view; a player looks again once the picture stands still, or
// after this long.
constexpr double kMostSettleSeconds = 1;
// A drag that moves the point less than this has met the edge of the view's area (or a lock).
constexpr float kStuckPixels = 2;
constexpr float kStuckFloor = 0.05f;  // the same on the floor, in world units
// Closer than this to the place that frames it, the object is looked for on the screen.
constexpr float kFramedFloor = 1;
// Where a finger starts and ends its drags, as shares of the screen: clear of the interface's
// top and bottom bars.
constexpr float kDragLeft = 0.1f, kDragRight = 0.9f, kDragBottom = 0.22f, kDragTop = 0.78f;
// The comfortable middle of the screen the object is brought into, as shares of the screen.
constexpr float kComfortLeft = 0.25f, kComfortRight = 0.75f, kComfortBottom = 0.3f, kComfortTop = 0.7f;
// An object shown further off the screen than this (in screens) is reached through the level.
constexpr float kFarScreens = 0.5f;
// Shorter moves would not start a drag at all.
constexpr float kShortestDrag = 24;
// Until a drag has shown otherwise: the point on the screen follows half of the finger's move;
// across the screen the view runs along the floor, up and down it runs along the depth.
constexpr float kFirstOnScreen = 0.5f;
constexpr float kFirstAcross = 0.03f, kFirstAlong = 0.03f, kFirstAslant = 0.015f;

float Width() { return static_cast<float>(engine::Screen::Width()); }
float Height() { return static_cast<float>(engine::Screen::Height()); }

float Dot(engine::Vector2 a, engine::Vector2 b) { return a.x * b.x + a.y * b.y; }

// A touch there starts a drag of the view, and lifting there presses nothing.
bool IsOpenGround(engine::Vector2 point) {
  if (!ReachesTheView(point)) return false;
  const engine::SceneObject* hit = TouchTargetAt(point);
  return !hit || !hit->GetComponent<IClickable>();
}

// The object's point on the screen: the middle of where it shows, or would show past an edge.
std::optional<engine::Vector2> PointOf(const engine::SceneObject& object) {
  const std::optional<engine::Rect> rect = ScreenRectOf(object);
  if (!rect) return std::nullopt;
  return rect->Center();
}

bool IsFar(engine::Vector2 p) {
  return p.x < -Width() * kFarScreens || p.x > Width() * (1 + kFarScreens) || p.y < -Height() * kFarScreens ||
         p.y > Height() * (1 + kFarScreens);
}

bool OnScreen(engine::Vector2 p) { return p.x >= 0 && p.x <= Width() && p.y >= 0 && p.y <= Height(); }

// How far the point must move to stand in the comfortable middle of the screen.
engine::Vector2 MoveToComfort(engine::Vector2 p) {
  const auto into = [](float v, float lo, float hi) { return v < lo ? lo - v : v > hi ? hi - v : 0.0f; };
  return {into(p.x, Width() * kComfortLeft, Width() * kComfortRight),
          into(p.y, Height() * kComfortBottom, Height() * kComfortTop)};
}

LevelCameraTarget* ViewPlace() { return engine::FindObjectOfType<LevelCameraTarget>(); }

engine::Vector2 OnFloor(engine::Vector3 p) { return {p.x, p.z}; }

}  // namespace

std::optional<engine::Vector2> ViewDragger::Response::FingerFor(engine::Vector2 wanted) const {
  const float det = ax * by - ay * bx;
  if (std::abs(det) < 1e-9f) return std::nullopt;
  return engine::Vector2{(by * wanted.x - ay * wanted.y) / det, (ax * wanted.y - bx * wanted.x) / det};
}

bool ViewDragger::Response::Learn(engine::Vector2 f, engine::Vector2 did) {
  const float ff = Dot(f, f);
  if (ff < 1) return true;
  const engine::Vector2 miss = did - Of(f);
  ax += miss.x * f.x / ff, ay += miss.x * f.y / ff;
  bx += miss.y * f.x / ff, by += miss.y * f.y / ff;
  // A drag along the edge of the view's area teaches nothing lasting.
  const float det = ax * by - ay * bx;
  const float largest = std::max({std::abs(ax), std::abs(ay), std::abs(bx), std::abs(by)});
  return std::abs(det) > largest * largest * 0.05f;
}

namespace {
constexpr ViewDragger::Response kFirstScreenGuess{kFirstOnScreen, 0, 0, kFirstOnScreen};
constexpr ViewDragger::Response kFirstLevelGuess{kFirstAslant, kFirstAlong, -kFirstAcross, 0};
}  // namespace

ViewDragger::ViewDragger(engine::Engine& engine, double frameStep)
    : engine_(engine), frameStep_(frameStep), onScreen_(kFirstScreenGuess), inLevel_(kFirstLevelGuess) {}

std::optional<engine::Vector2> ViewDragger::DragBy(engine::Vector2 move) {
  // Centred on the middle of the screen if the ground there is open, else a little aside; as
  // long a move as fits between the bars from there, in the same direction, and long enough
  // to start a drag.
  if (const float length = move.Length(); length > 0 && length < kShortestDrag) move = move * (kShortestDrag / length);
  const engine::Vector2 middle{Width() * 0.5f, Height() * 0.5f};
  const std::array<engine::Vector2, 5> asides{engine::Vector2{0, 0}, {0, Height() * 0.12f}, {0, -Height() * 0.12f},
                                               {Width() * 0.15f, 0}, {-Width() * 0.15f, 0}};
  for (const engine::Vector2 aside : asides) {
    const engine::Vector2 centre = middle + aside;
    const auto room = [](float at, float lo, float hi, float half) {
      return half == 0 ? 1.0f : std::min(at - lo, hi - at) / std::abs(half);
    };
    const float scale = std::min({1.0f, room(centre.x, Width() * kDragLeft, Width() * kDragRight, move.x * 0.5f),
                                  room(centre.y, Height() * kDragBottom, Height() * kDragTop, move.y * 0.5f)});
    const engine::Vector2 made = move * scale;
    const engine::Vector2 from = centre - made * 0.5f;
    if (made.Length() < kShortestDrag * 0.99f || !IsOpenGround(from)) continue;
    const int frames = std::max(4, static_cast<int>(std::lround(kDragSeconds / frameStep_)));
    Drag(engine_, from, from + made, frames, frameStep_);
    ++drags_;
    return made;
  }
  return std::nullopt;
}

void ViewDragger::Settle(const engine::SceneObject& object) {
  LevelCamera* rig = engine::FindObjectOfType<LevelCamera>();
  std::optional<engine::Vector2> last = PointOf(object);
  for (double waited = 0; waited < kMostSettleSeconds; waited += frameStep_) {
    engine_.Frame(frameStep_);
    const std::optional<engine::Vector2> now = PointOf(object);
    const bool still = now && last && (*now - *last).Length() < 0.25f;
    last = now;
    if (still && (!rig || rig->IsSettled())) return;
  }
}

ViewDragger::Step ViewDragger::DragOnScreen(const engine::SceneObject& object, engine::Vector2 before) {
  const std::optional<engine::Vector2> finger = onScreen_.FingerFor(MoveToComfort(before));
  const std::optional<engine::Vector2> made = finger ? DragBy(*finger) : std::nullopt;
  if (!made) return Step::NoGround;
  Settle(object);
  const std::optional<engine::Vector2> after = PointOf(object);
  if (!after) return Step::Moved;  // now behind the camera: the level knows the way back
  const engine::Vector2 moved = *after - before;
  if (moved.Length() < kStuckPixels) return Step::Stopped;
  if (!onScreen_.Learn(*made, moved)) onScreen_ = kFirstScreenGuess;
  return Step::Moved;
}

ViewDragger::Step ViewDragger::DragThroughLevel(const engine::SceneObject& object) {
  LevelCameraTarget* view = ViewPlace();
  if (!view) return Step::Stopped;
  const engine::Vector2 before = OnFloor(view->GetTransform().Position());
  const engine::Vector2 wanted = OnFloor(view->FramingPositionFor(object.GetTransform().Position())) - before;
  if (wanted.Length() < kFramedFloor) return Step::Framed;
  const std::optional<engine::Vector2> finger = inLevel_.FingerFor(wanted);
  const std::optional<engine::Vector2> made = finger ? DragBy(*finger) : std::nullopt;
  if (!made) return Step::NoGround;
  const engine::Vector2 moved = OnFloor(view->GetTransform().Position()) - before;
  if (moved.Length() < kStuckFloor) return Step::Stopped;
  if (!inLevel_.Learn(*made, moved)) inLevel_ = kFirstLevelGuess;
  // Near its place the object is looked for on the screen, once the picture stands still.
  if ((wanted - moved).Length() < kFramedFloor * 3) Settle(object);
  return Step::Moved;
}

std::optional<engine::Vector2> ViewDragger::Reach(const engine::SceneObject& object, bool mayDrag, std::string* error) {
  const std::string path = PathOf(object);
  std::string why;
  // Where the height path climbs steeply a drag on screen may carry the picture against the
  // finger, the object further off than before: from then on the view is steered to the place
  // that frames the object, and dragged on screen again once it is framed.
  bool throughLevel = false;
  float lastOff = -1;
  for (int drag = 0;; ++drag) {
    if (const auto point = TouchPointOf(object, path, &why)) return point;
    const auto fail = [&](const char* because) -> std::optional<engine::Vector2> {
      if (error) *error = because ? why + " (" + because + ")" : why;
      return std::nullopt;
    };
    if (!mayDrag) return fail(nullptr);
    if (drag == kMostDrags) return fail("still after the most drags");
    const std::optional<engine::Vector2> point = PointOf(object);
    Step step = Step::Stopped;
    const float off = point ? MoveToComfort(*point).Length() : -1;
    if (point && lastOff >= 0 && off > lastOff + kStuckPixels && !OnScreen(*point)) throughLevel = true;
    lastOff = off;
    if (!point || IsFar(*point) || throughLevel) {
      step = DragThroughLevel(object);
      if (step == Step::Framed && throughLevel && point && off >= kStuckPixels) {
        throughLevel = false;
        lastOff = -1;
        step = Step::Moved;
      }
    } else if (off >= kStuckPixels) {
      step = DragOnScreen(object, *point);
    } else {
      return fail(nullptr);  // in the middle of the screen and still out of reach
    }
    if (step == Step::NoGround) return fail("no open ground to drag the view from");
    if (step == Step::Stopped) return fail("the view does not follow the drag");
    if (step == Step::Framed) return fail("the view that frames it does not show it");
  }
}

}  // namespace presswork::automation
