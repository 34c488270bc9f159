/*
 * Exercises the UI layer end to end on a headless 400x300 screen: rect layout, canvas scaling,
 * raycast order, pointer gestures, key states, rich text and the stock controls. A typical test
 * builds a small tree with MakeCanvas, Node and Box, then either reads rects and raycasts straight
 * away or queues input and calls Step. Queued input reaches handlers during Step, so checks on
 * clicks, logs and key states come after it. Recorder and ClickCounter turn the events an object
 * receives into data that can be compared. Screen, Input and EventSystem are reached through
 * static calls, so a setting changed early in a test still applies to its later sections.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScaleToFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

// Absolute tolerance, in the unit of the compared value: a thousandth of a pixel for screen rects.
// Tests that go through a scale factor or a camera projection pass a looser 0.01 instead.
constexpr float kEps = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.width, expected.width, eps);
  EXPECT_NEAR(actual.height, expected.height, eps);
}

// Writes "<name>:<event>" for every pointer event it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  // The log is held by reference, so several recorders can write to one vector and the order of
  // events across objects can be checked. The vector must outlive the component.
  Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  // The click count is part of the entry, so a first click would read "s:click1". No expected log
  // below contains a click, which makes each of them also a check that a drag or a hover produced
  // none.
  void OnPointerClick(PointerEventData& d) override { Add("click" + std::to_string(d.clickCount)); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  // Logs only the horizontal delta, cut to a whole number. A purely vertical drag therefore reads
  // "drag0".
  void OnDrag(PointerEventData& d) override { Add("drag" + std::to_string(static_cast<int>(d.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const std::string& e) { log_.push_back(name_ + ":" + e); }
  std::vector<std::string>& log_;
  std::string name_;
};

// Only clicks: no drag handler, so moving the pointer never starts a drag.
class ClickCounter : public Component, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

// A 400x300 screen with an overlay canvas at scale 1: canvas units, world units and pixels
// coincide, origin at the bottom-left corner.
class UiTest : public EngineTest {
 protected:
  void SetUp() override { Screen::SetSize(400, 300); }

  // Creates a root object and leaves the render mode at its default, which the tests rely on being
  // a screen overlay. Among such canvases the higher sorting order is hit first.
  Canvas& MakeCanvas(const char* name, int sortingOrder = 0) {
    Canvas& c = SceneObject::Create(name).AddComponent<Canvas>();
    c.SetSortingOrder(sortingOrder);
    return c;
  }
  // Leaves anchors, pivot and position at their defaults. Tests that set only a size count on
  // those defaults centring the node in its parent.
  static RectTransform& Node(const char* name, Component& parent) {
    return RectTransform::Ensure(SceneObject::Create(name, &parent.GetTransform()));
  }
  // An image covering the given rectangle of its parent, measured from the parent's
  // bottom-left corner.
  static Image& Box(const char* name, Component& parent, Rect r) {
    SceneObject& o = SceneObject::Create(name, &parent.GetTransform());
    RectTransform& rt = RectTransform::Ensure(o);
    // With both anchors and the pivot at the parent's bottom-left corner, the size delta is the
    // full size and the anchored position is the rect's lower corner. That lets r be copied over
    // unchanged.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.Size());
    rt.SetAnchoredPosition(r.Min());
    return o.AddComponent<Image>();
  }
  // Raycasts at once, without a frame, so a change to the hierarchy or to a component must show up
  // immediately. A miss gives "none", so no test object may carry that name.
  std::string Topmost(Vector2 p) {
    RaycastResult r;
    return EventSystem::Current().Raycast(p, r) ? r.Object()->Name() : "none";
  }
  // Queues the tap and runs one frame, so its handlers have run by the time this returns.
  void Tap(Vector2 p, int pointer = 0) {
    Input::QueueTap(p, pointer);
    Step();
  }
  std::vector<std::string> log_;
};

// Each row lays out one node in a 200x100 panel and checks the same result through screen rect,
// canvas rect, local size, pivot position and offsets.
TEST_F(UiTest, RectsFollowAnchorsPivotAndSize) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& panel = Node("panel", canvas);  // 200x100 in the middle of the screen
  panel.SetSizeDelta({200, 100});

  // The size delta is added to the span between the anchors, so it is the whole size for a point
  // anchor and an inset or outset for a stretched one. The anchored position moves the pivot away
  // from the anchor.
  struct Case {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect screen;  // expected, inside the panel at (100, 100)-(300, 200)
  };
  // Two rows traced: with the offset pivot, the anchor is the panel's centre (200, 150) and the
  // pivot is the rect's top-left corner, so a 40x20 rect spans y 130 to 150. With the insets, the
  // width is 200 - 20 = 180 and the height 100 - 10 = 90, and the centred pivot splits the inset
  // into 10 and 5 on each side.
  const Case cases[] = {
      {"centred point anchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {180, 140, 40, 20}},
      {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {40, 20}, {110, 105, 40, 20}},
      {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {40, 20}, {250, 175, 40, 20}},
      {"offset pivot moves the rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {40, 20}, {200, 130, 40, 20}},
      {"full stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {110, 105, 180, 90}},
      {"stretch across, pinned to the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {100, 160, 200, 30}},
      {"stretch across the lower half", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}, {100, 100, 200, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RectTransform& rt = Node(c.label, panel);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.sizeDelta);
    rt.SetAnchoredPosition(c.anchored);
    ExpectRect(rt.ScreenRect(), c.screen);
    ExpectRect(rt.CanvasRect(), c.screen);  // scale 1: canvas units are pixels
    EXPECT_NEAR(rt.GetRect().width, c.screen.width, kEps);
    // The Transform carries the pivot's place: on an overlay canvas, its screen point.
    const Vector3 pivot = rt.GetTransform().Position();
    // For the top-right row this is 250 + 1 * 40 = 290, which is the panel's right edge at 300
    // minus the anchored 10.
    EXPECT_NEAR(pivot.x, c.screen.x + c.pivot.x * c.screen.width, kEps);
    EXPECT_NEAR(pivot.y, c.screen.y + c.pivot.y * c.screen.height, kEps);
    // Offsets are the corners relative to the anchor corners.
    const Vector2 offMin = rt.OffsetMin();
    // 100 is the panel's lower corner, 200 and 100 its size. In the top-right row the anchor lies
    // at x = 300 and the rect starts at 250, so the offset is -50: 10 units of distance plus 40 of
    // width.
    EXPECT_NEAR(offMin.x, c.screen.x - (100 + c.anchorMin.x * 200), kEps);
    EXPECT_NEAR(offMin.y, c.screen.y - (100 + c.anchorMin.y * 100), kEps);
  }
}

TEST_F(UiTest, AnchoredPositionSurvivesResizeAndFollowsDirectMoves) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& badge = Node("badge", canvas);  // 20 px in from the top-right corner
  badge.SetAnchors({1, 1}, {1, 1});
  badge.SetPivot({1, 1});
  badge.SetSizeDelta({50, 50});
  badge.SetAnchoredPosition({-20, -20});
  // The right edge is at 400 - 20 = 380 and the top edge at 300 - 20 = 280. Taking off the size of
  // 50 gives (330, 230).
  ExpectRect(badge.ScreenRect(), {330, 230, 50, 50});

  Screen::SetSize(800, 600);
  ExpectRect(badge.ScreenRect(), {730, 530, 50, 50});  // read on demand
  RectTransform& other = Node("other", canvas);
  // The anchored position stays zero, so the pivot belongs on the canvas's bottom-left corner
  // whatever the screen size.
  other.SetAnchors({0, 0}, {0, 0});
  Screen::SetSize(200, 100);
  Step();  // the frame's layout pass moves Transforms that nobody read
  // A Transform position is the pivot's place, here the top-right corner: 200 - 20 = 180.
  EXPECT_NEAR(badge.GetTransform().Position().x, 180, kEps);
  EXPECT_NEAR(other.GetTransform().Position().y, 0, kEps);

  // Someone moves the Transform (a tween, a screen-point placement): the rect follows.
  badge.GetTransform().SetPosition({150, 60, 0});
  // The anchor is now the corner (200, 100) of the small screen, so a pivot at (150, 60) reads
  // back as (-50, -40). The move is written into the layout rather than undone by it.
  EXPECT_NEAR(badge.AnchoredPosition().x, -50, kEps);
  EXPECT_NEAR(badge.AnchoredPosition().y, -40, kEps);
  Screen::SetSize(400, 300);
  // The corner is at (400, 300) again, which puts the pivot at (350, 260) and the lower corner 50
  // units below and left of it.
  ExpectRect(badge.ScreenRect(), {300, 210, 50, 50});  // and keeps it relative to its anchor

  // Reparenting keeps the local layout when the local position was kept.
  RectTransform& box = Node("box", canvas);
  box.SetAnchors({0, 0}, {0, 0});
  box.SetPivot({0, 0});
  box.SetSizeDelta({10, 10});
  box.SetAnchoredPosition({5, 5});
  // The false argument keeps the local values. The same anchored (5, 5) now counts from the
  // badge's corner at (300, 210), which gives (305, 215).
  box.GetTransform().SetParent(&badge.GetTransform(), false);
  ExpectRect(box.ScreenRect(), {305, 215, 10, 10});
}

// Checks the scale factor for several screen shapes, and that the root rect and a stretched child
// both follow from it.
TEST_F(UiTest, CanvasScalesWithScreenSize) {
  Canvas& canvas = MakeCanvas("canvas");
  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({1080, 1920});
  RectTransform& bar = Node("bar", canvas);  // a full-width bar 100 units tall at the top
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 100});

  struct Case {
    const char* label;
    int width, height;
    ScreenMatchMode mode;
    float match;
    float scale;
  };
  // On the 1080x2400 phone the width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Match 0
  // takes the first, 1 the second and 0.5 the square root of their product. On the tablet the
  // ratios are about 1.42 and 1.07: Expand takes the smaller one, Shrink the larger.
  const Case cases[] = {
      {"half the reference", 540, 960, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
      {"taller phone, match width", 1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0, 1},
      {"taller phone, match height", 1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 1, 1.25f},
      {"taller phone, halfway (geometric mean)", 1080, 2400, ScreenMatchMode::MatchWidthOrHeight, 0.5f,
       std::sqrt(1.25f)},
      {"tablet, expand keeps it all visible", 1536, 2048, ScreenMatchMode::Expand, 0, 2048.0f / 1920},
      {"tablet, shrink fills", 1536, 2048, ScreenMatchMode::Shrink, 0, 1536.0f / 1080},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Screen::SetSize(c.width, c.height);
    canvas.SetMatchMode(c.mode);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    RectTransform& root = *canvas.GetComponent<RectTransform>();
    // The root rect is measured in canvas units, so it is the screen size divided by the scale. A
    // 540x960 screen at scale 0.5 still gives a 1080x1920 canvas.
    EXPECT_NEAR(root.GetRect().width, c.width / c.scale, 0.01f);
    EXPECT_NEAR(root.GetRect().height, c.height / c.scale, 0.01f);
    // 100 units tall on screen, across the whole width, at the very top.
    ExpectRect(bar.ScreenRect(), {0, c.height - 100 * c.scale, static_cast<float>(c.width), 100 * c.scale}, 0.01f);
  }
}

TEST_F(UiTest, CameraSpaceCanvasCoversItsCameraAndTakesThePointer) {
  Screen::SetSize(400, 300);
  SceneObject& camObject = SceneObject::Create("ui camera");
  camObject.GetTransform().SetPosition({1000, 0, 0});
  camObject.GetTransform().SetEulerAngles({0, 90, 0});
  Camera& cam = camObject.AddComponent<Camera>();
  Canvas& canvas = MakeCanvas("canvas");
  canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(&cam);
  canvas.SetPlaneDistance(100);
  Image& button = Box("button", canvas, {50, 50, 100, 40});

  // Both projections must give the same pixel rect, because the canvas is fitted to what the
  // camera sees at the plane distance.
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam.SetOrthographic(ortho);
    ExpectRect(button.GetRectTransform()->ScreenRect(), {50, 50, 100, 40}, 0.01f);
    // The canvas sits on the camera's plane, 100 units ahead.
    const Vector3 c = canvas.GetTransform().Position();
    // The camera stands at x = 1000 and its 90 degree yaw points it along +x, so a plane 100 units
    // ahead lies at x = 1100.
    EXPECT_NEAR(c.x, 1100, 0.01f);
    EXPECT_EQ(Topmost({60, 60}), "button");
    EXPECT_EQ(Topmost({40, 60}), "none");
  }
  // The camera drawing only the right half: the canvas covers that half.
  cam.SetViewportRect({0.5f, 0, 0.5f, 1});
  // The viewport starts at pixel 200, so the box moves from 50 to 250. Its size stays 100x40: the
  // canvas becomes narrower instead of being squeezed.
  ExpectRect(button.GetRectTransform()->ScreenRect(), {250, 50, 100, 40}, 0.01f);
  EXPECT_EQ(Topmost({60, 60}), "none");
  EXPECT_EQ(Topmost({260, 60}), "button");
  // Without a camera it is an overlay.
  canvas.SetWorldCamera(nullptr);
  // The requested mode is still ScreenSpaceCamera; only the effective mode falls back, and the
  // button returns to its place on the full screen.
  EXPECT_EQ(canvas.EffectiveRenderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(Topmost({60, 60}), "button");
}

TEST_F(UiTest, GraphicsOfCanvasesMadeInTurnEachCastWithTheirOwnCanvas) {
  // The graphics are registered alternately on two overlay canvases and one whose camera sees
  // only the right half of the screen: each is tested and sorted by its own canvas.
  SceneObject& camObject = SceneObject::Create("ui camera");
  camObject.GetTransform().SetPosition({1000, 0, 0});
  Camera& cam = camObject.AddComponent<Camera>();
  cam.SetViewportRect({0.5f, 0, 0.5f, 1});
  // Order 9 puts this canvas above both overlays. When the left half of the screen hits something
  // else, that is due to the camera's viewport and not to sorting.
  Canvas& camera = MakeCanvas("camera", 9);
  camera.SetRenderMode(RenderMode::ScreenSpaceCamera);
  camera.SetWorldCamera(&cam);
  Canvas& low = MakeCanvas("low", 0);
  Canvas& high = MakeCanvas("high", 5);
  Box("camera box", camera, {0, 0, 400, 300});
  Box("low first", low, {0, 0, 200, 300});
  Box("high box", high, {0, 0, 100, 100});
  Box("low last", low, {0, 0, 200, 300});
  Box("camera box 2", camera, {0, 0, 30, 30});
  // The camera canvas starts at x = 200 and does not reach this point, so the contest is between
  // the overlays, where order 5 beats 0.
  EXPECT_EQ(Topmost({50, 50}), "high box");
  // Outside the 100x100 high box. Both low boxes cover the point, and the later sibling wins.
  EXPECT_EQ(Topmost({150, 150}), "low last");
  // Screen x 210 is x 10 on the camera canvas, inside the 30x30 box. Testing it against an
  // overlay's coordinates would miss.
  EXPECT_EQ(Topmost({210, 10}), "camera box 2");  // the camera's left edge is at 200
  EXPECT_EQ(Topmost({300, 150}), "camera box");
}

// Changes one condition after another on the same three stacked images. The steps build on each
// other, so moving or removing one changes what the later checks start from.
TEST_F(UiTest, TopmostTargetRespectsOrderGroupsAndActivity) {
  const Rect area{100, 100, 100, 100};
  Canvas& low = MakeCanvas("low", 0);
  Canvas& high = MakeCanvas("high", 5);
  Image& under = Box("under", low, area);
  Image& first = Box("first", high, area);
  Image& second = Box("second", high, area);  // the later sibling, drawn over "first"
  Button& button = second.GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  ClickCounter& underClicks = under.GetSceneObject().AddComponent<ClickCounter>();
  const Vector2 p{150, 150};

  std::vector<RaycastResult> all;
  // The hits come back topmost first. The assert guards the indexing below against a shorter list.
  ASSERT_EQ(EventSystem::Current().RaycastAll(p, all), 3u);
  EXPECT_EQ(all[0].Object()->Name(), "second");
  EXPECT_EQ(all[1].Object()->Name(), "first");
  EXPECT_EQ(all[2].Object()->Name(), "under");
  EXPECT_EQ(all[0].sortingOrder, 5);
  EXPECT_EQ(Topmost({99, 150}), "none");

  // Sibling order decides within one canvas, and the change counts at once, without a frame in
  // between.
  second.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(Topmost(p), "first");
  second.GetTransform().SetAsLastSibling();

  // A group that does not block raycasts lets the pointer through to what lies below.
  CanvasGroup& group = high.GetSceneObject().AddComponent<CanvasGroup>();
  group.SetBlocksRaycasts(false);
  EXPECT_EQ(Topmost(p), "under");
  // The tap lands on the lower canvas, which shows that events follow the same rule as the
  // raycast.
  Tap(p);
  EXPECT_EQ(underClicks.clicks, 1);

  // A non-interactable group still stops the pointer; its button ignores the click.
  group.SetBlocksRaycasts(true);
  group.SetInteractable(false);
  EXPECT_EQ(Topmost(p), "second");
  Tap(p);
  EXPECT_EQ(clicks, 0);
  // Still 1 from the earlier tap: the disabled button stops the click instead of passing it on to
  // the canvas below.
  EXPECT_EQ(underClicks.clicks, 1);
  // The button's own interactable flag was never touched; the state comes from the group above it.
  EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
  group.SetInteractable(true);
  Tap(p);
  EXPECT_EQ(clicks, 1);

  // Scaled flat (a pop-up about to grow in), not a raycast target, inactive, or under a
  // disabled canvas: not hit.
  second.GetTransform().SetLocalScale({0, 0, 1});
  // With x and y scaled to zero the rect has no area left to hit, although the object is still
  // active.
  EXPECT_EQ(Topmost(p), "first");
  second.GetTransform().SetLocalScale({1, 1, 1});
  second.SetRaycastTarget(false);
  EXPECT_EQ(Topmost(p), "first");
  // "second" is still no raycast target here, so with "first" inactive the high canvas has nothing
  // to offer at this point.
  first.GetSceneObject().SetActive(false);
  EXPECT_EQ(Topmost(p), "under");
  high.SetEnabled(false);
  // Making "second" a target again leaves the disabled canvas as the only reason for it to be
  // missed.
  second.SetRaycastTarget(true);
  EXPECT_EQ(Topmost(p), "under");
  high.SetEnabled(true);
  // Sorting order decides between canvases whatever their hierarchy order.
  high.SetSortingOrder(-1);
  // The canvas is enabled and "second" is a target again, so only the order -1 against 0 decides.
  EXPECT_EQ(Topmost(p), "under");
  EXPECT_TRUE(EventSystem::Current().IsPointerOverUi(p));
  EXPECT_FALSE(EventSystem::Current().IsPointerOverUi(Vector2{5, 5}));
}

TEST_F(UiTest, NestedCanvasSortsWithItsParentUnlessOverriding) {
  Canvas& root = MakeCanvas("root", 0);
  Image& back = Box("back", root, {0, 0, 400, 300});
  SceneObject& popupObject = SceneObject::Create("popup", &root.GetTransform());
  // The popup fills the root, so a box with the same numbers covers the same pixels in either
  // canvas.
  RectTransform::Ensure(popupObject).Stretch();
  Canvas& popup = popupObject.AddComponent<Canvas>();
  Box("popup image", popup, {0, 0, 400, 300});
  Image& front = Box("front", root, {0, 0, 400, 300});  // after the popup in the hierarchy
  // Without the override the nested canvas has no order of its own: its image takes its place in
  // the root's hierarchy, before "front".
  EXPECT_EQ(Topmost({10, 10}), "front");
  popup.SetOverrideSorting(true);
  popup.SetSortingOrder(1);
  EXPECT_EQ(Topmost({10, 10}), "popup image");
  // Draw order within the root canvas: depth first, earlier siblings first.
  std::vector<Graphic*> drawn;
  // The popup still overrides its sorting here, yet its image is collected at its hierarchy
  // position. This list is not ordered by sorting order.
  root.CollectGraphics(drawn);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0], &back);
  EXPECT_EQ(drawn[1]->GetSceneObject().Name(), "popup image");
  EXPECT_EQ(drawn[2], &front);
}

TEST_F(UiTest, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
  SceneObject& camObject = SceneObject::Create("camera");
  // The canvas is given no camera, so it has to find one through this tag.
  camObject.SetTag("MainCamera");
  Camera& cam = camObject.AddComponent<Camera>();
  cam.SetFieldOfView(90);
  Canvas& canvas = MakeCanvas("sign");
  canvas.SetRenderMode(RenderMode::WorldSpace);
  RectTransform& rt = *canvas.GetComponent<RectTransform>();
  // At the scale of 0.01 set below, 200x100 units make a sign of 2x1 world units.
  rt.SetSizeDelta({200, 100});
  canvas.GetTransform().SetPosition({0, 0, 10});
  canvas.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
  canvas.GetTransform().SetEulerAngles({0, 0, 90});  // turned a quarter about the view axis
  Image& face = Box("face", canvas, {0, 0, 200, 100});

  // Before the turn the bottom-left corner lies at (-1, -0.5) from the centre. A quarter turn maps
  // (x, y) to (-y, x), which gives (0.5, -1); the opposite corner, index 2, ends at x = -0.5.
  const RectTransform::Corners c = face.GetRectTransform()->WorldCorners();
  EXPECT_NEAR(c[0].x, 0.5f, kEps);  // bottom-left corner, turned
  EXPECT_NEAR(c[0].y, -1, kEps);
  EXPECT_NEAR(c[2].x, -0.5f, kEps);
  EXPECT_NEAR(c[2].z, 10, kEps);
  // 1 unit of height at depth 10 with a 90 degree view of 300 pixels: 15 pixels per unit.
  EXPECT_EQ(Topmost({200, 150}), "face");
  // The turned sign is 1 unit wide and 2 tall, so it reaches 7.5 pixels sideways and 15 up from
  // the centre. A point 14 pixels up hits and one 9 pixels to the side misses; without the turn
  // both results would be reversed.
  EXPECT_EQ(Topmost({200, 150 + 14}), "face");
  EXPECT_EQ(Topmost({200 + 9, 150}), "none");
  RaycastResult r;
  ASSERT_TRUE(EventSystem::Current().Raycast({200, 150}, r));
  // The ray through the screen centre runs straight along the view axis to the plane at depth 10.
  EXPECT_NEAR(r.distance, 10, kEps);
  cam.SetEnabled(false);
  EXPECT_EQ(Topmost({200, 150}), "none");  // no camera sees it
}

TEST_F(UiTest, ClickNeedsTheUpOnThePressedObject) {
  Canvas& canvas = MakeCanvas("canvas");
  Image& a = Box("a", canvas, {0, 0, 100, 100});
  Image& b = Box("b", canvas, {200, 0, 100, 100});
  Image& child = Box("child", a, {10, 10, 20, 20});  // no handler: clicks bubble to "a"
  (void)child;
  ClickCounter& ca = a.GetSceneObject().AddComponent<ClickCounter>();
  ClickCounter& cb = b.GetSceneObject().AddComponent<ClickCounter>();

  // Down and up are queued for a single frame. The click is decided by the objects under the two
  // positions, so neither "a" nor "b" gets one.
  Input::QueuePointerDown(0, {50, 50});
  Input::QueuePointerUp(0, {250, 50});
  Step();
  EXPECT_EQ(ca.clicks + cb.clicks, 0);

  // Leaving and coming back is still a click: without a drag handler nothing drags.
  Input::QueuePointerDown(0, {50, 50});
  // Moves 200 pixels, far beyond the drag threshold. With a drag handler above the press this
  // would become a drag and the click would be lost.
  Input::QueuePointerMove(0, {250, 50});
  Step();
  Input::QueuePointerMove(0, {60, 60});
  Input::QueuePointerUp(0, {60, 60});
  Step();
  EXPECT_EQ(ca.clicks, 1);

  Tap({15, 15});  // on the child
  EXPECT_EQ(ca.clicks, 2);
  // "b" ends at x = 300, so this point lies over empty canvas.
  Tap({350, 50});  // on nothing
  EXPECT_EQ(ca.clicks + cb.clicks, 2);
}

TEST_F(UiTest, DragStartsPastTheThresholdAndEndsTheClick) {
  Canvas& canvas = MakeCanvas("canvas");
  Image& surface = Box("surface", canvas, {0, 0, 400, 300});
  surface.GetSceneObject().AddComponent<Recorder>(log_, "s");
  ASSERT_FLOAT_EQ(EventSystem::Current().DragThreshold(), 10);  // 160 dpi

  Input::QueuePointerDown(3, {100, 100});
  // The later moves are stepped one frame at a time, so each yields its own delta in the log.
  Input::QueuePointerMove(3, {106, 100});  // 6 px: below the threshold
  Step();
  Input::QueuePointerMove(3, {112, 100});
  Step();
  Input::QueuePointerMove(3, {130, 100});
  Step();
  Input::QueuePointerUp(3, {130, 100});
  Step();
  // At 112 the pointer is 12 pixels from the press, past the threshold of 10, and the drag begins.
  // The first delta is 6, counted from the last position 106 and not from the press at 100; the
  // next is 130 - 112 = 18. The up comes before the end of the drag, no click follows, and lifting
  // the touch sends the exit.
  const std::vector<std::string> expected = {"s:enter", "s:down", "s:begin", "s:drag6",
                                             "s:drag18", "s:up",   "s:end",   "s:exit"};
  EXPECT_EQ(log_, expected);

  // The threshold scales with dpi and can be set.
  static_cast<HeadlessPlatform&>(engine.GetPlatform()).SetDevice({4, 1080, 1920, 320});
  // At 320 dpi, twice the 160 above, the default of 10 pixels doubles.
  EXPECT_FLOAT_EQ(EventSystem::Current().DragThreshold(), 20);
  // A threshold set by hand is in plain pixels. Doubled for the dpi it would be 4, and the 3 pixel
  // move below would not start a drag.
  EventSystem::Current().SetDragThreshold(2);
  log_.clear();
  Input::QueuePointerDown(0, {100, 100});
  Input::QueuePointerMove(0, {103, 100});
  Input::QueuePointerUp(0, {103, 100});
  Step();
  const std::vector<std::string> shortDrag = {"s:enter", "s:down", "s:begin", "s:drag3", "s:up", "s:end", "s:exit"};
  EXPECT_EQ(log_, shortDrag);
}

TEST_F(UiTest, DragTakenByAParentEndsTheChildsPress) {
  Canvas& canvas = MakeCanvas("canvas");
  Image& list = Box("list", canvas, {0, 0, 400, 300});
  list.GetSceneObject().AddComponent<Recorder>(log_, "list");
  Image& item = Box("item", list, {0, 0, 100, 100});
  item.GetSceneObject().AddComponent<ClickCounter>();
  // The item's button takes the press, the list (a drag handler above it) the drag.
  Button& button = item.GetSceneObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  // The move of 30 pixels is past the threshold. The drag goes to the nearest handler up the
  // hierarchy, which is the list, and that cancels the item's press.
  Input::QueuePointerDown(0, {50, 50});
  Input::QueuePointerMove(0, {50, 80});
  Input::QueuePointerUp(0, {50, 80});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.CurrentState(), SelectionState::Normal);  // released by the drag
  // The list logs no down or up, because the press belongs to the item. The delta reads 0 as the
  // move is vertical.
  const std::vector<std::string> expected = {"list:enter", "list:begin", "list:drag0", "list:end", "list:exit"};
  EXPECT_EQ(log_, expected);
}

TEST_F(UiTest, HoverSendsEnterAndExitBelowTheCommonParent) {
  Canvas& canvas = MakeCanvas("canvas");
  Image& panel = Box("panel", canvas, {0, 0, 200, 200});
  panel.GetSceneObject().AddComponent<Recorder>(log_, "panel");
  Box("left", panel, {0, 0, 100, 200}).GetSceneObject().AddComponent<Recorder>(log_, "left");
  Box("right", panel, {100, 0, 100, 200}).GetSceneObject().AddComponent<Recorder>(log_, "right");

  // The mouse pointer hovers without being pressed, so moves alone are enough to send enter and
  // exit.
  Input::QueuePointerMove(kMouseLeftPointer, {50, 50});
  Step();
  Input::QueuePointerMove(kMouseLeftPointer, {150, 50});
  Step();
  Input::QueuePointerMove(kMouseLeftPointer, {300, 50});
  Step();
  // On entering, the child comes before its parent. From "left" to "right" the shared parent hears
  // nothing, since the pointer never left it. Moving off both exits the child first, then the
  // panel.
  const std::vector<std::string> expected = {"left:enter", "panel:enter", "left:exit",
                                             "right:enter", "right:exit", "panel:exit"};
  EXPECT_EQ(log_, expected);
  EXPECT_FALSE(EventSystem::Current().IsPointerOverUi(kMouseLeftPointer));
}

TEST_F(UiTest, EachTouchIsItsOwnGesture) {
  Canvas& canvas = MakeCanvas("canvas");
  ClickCounter& a = Box("a", canvas, {0, 0, 100, 100}).GetSceneObject().AddComponent<ClickCounter>();
  ClickCounter& b = Box("b", canvas, {200, 0, 100, 100}).GetSceneObject().AddComponent<ClickCounter>();
  Input::QueuePointerDown(0, {50, 50});
  Input::QueuePointerDown(1, {250, 50});
  Step();
  EXPECT_EQ(Input::TouchCount(), 2);
  EXPECT_TRUE(Input::GetMouseButton(0));  // the first touch reads as the mouse by default
  // Lifted in the opposite order to the presses and within one frame: each pointer id must still
  // find its own pressed object.
  Input::QueuePointerUp(1, {250, 50});
  Input::QueuePointerUp(0, {50, 50});
  Step();
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The release flag is read in the frame of the lift; by the next frame the touches are gone from
  // the count.
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);

  Input::SetTouchesAsMouse(false);
  Input::QueuePointerDown(0, {50, 50});
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Quick taps in a row count up.
  Input::QueuePointerUp(0, {50, 50});
  Input::QueueTap({50, 50});
  Step();
  // One click from the first part, one from releasing the touch that was held, and one from the
  // tap queued in the same frame.
  EXPECT_EQ(a.clicks, 3);
  EXPECT_EQ(EventSystem::Current().GetPointer(0), nullptr);  // lifted touches are recycled
}

TEST_F(UiTest, KeysHaveFrameTransitions) {
  Input::QueueKey(Key::F5, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::F5));
  EXPECT_TRUE(Input::GetKey(Key::F5));
  Step();
  // The down flag lasts for the single frame of the transition, while the held state goes on until
  // the release.
  EXPECT_FALSE(Input::GetKeyDown(Key::F5));
  EXPECT_TRUE(Input::GetKey(Key::F5));
  Input::QueueKey(Key::F5, false);
  Input::QueueKey(Key::Space, true);
  Input::QueueKey(Key::Space, false);  // pressed and released within one frame
  Step();
  EXPECT_TRUE(Input::GetKeyUp(Key::F5));
  EXPECT_FALSE(Input::GetKey(Key::F5));
  // Both transitions are reported for the one frame, while the held state shows only how the frame
  // ended. Code that polls GetKey alone would miss such a short press.
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
}

// Three nested groups are set per row, and the combination is read at the innermost object.
TEST_F(UiTest, CanvasGroupsCombineUpTheHierarchy) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& outer = Node("outer", canvas);
  RectTransform& middle = Node("middle", outer);
  RectTransform& inner = Node("inner", middle);
  CanvasGroup& go = outer.GetSceneObject().AddComponent<CanvasGroup>();
  CanvasGroup& gm = middle.GetSceneObject().AddComponent<CanvasGroup>();
  CanvasGroup& gi = inner.GetSceneObject().AddComponent<CanvasGroup>();
  struct Case {
    const char* label;
    float ao, am, ai;
    bool interactableOuter, blocksMiddle, ignoreParentsInner, middleEnabled;
    CanvasGroup::Effective expected;
  };
  // In the first row the alpha is 0.5 * 0.5 * 0.8 = 0.2. In the third only the inner 0.8 counts
  // and the switches above are ignored. In the last the disabled middle group drops both its 0.1
  // and its blocking flag, leaving 0.5 * 1.
  const Case cases[] = {
      {"alphas multiply", 0.5f, 0.5f, 0.8f, true, true, false, true, {0.2f, true, true}},
      {"one switch off anywhere above", 1, 1, 1, false, false, false, true, {1, false, false}},
      {"ignoring parents stops at the inner group", 0.5f, 0.5f, 0.8f, false, false, true, true, {0.8f, true, true}},
      {"a disabled group counts for nothing", 0.5f, 0.1f, 1, true, false, false, false, {0.5f, true, true}},
  };
  // Each row writes every setting it varies, so nothing carries over from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    go.SetAlpha(c.ao);
    gm.SetAlpha(c.am);
    gi.SetAlpha(c.ai);
    go.SetInteractable(c.interactableOuter);
    gm.SetBlocksRaycasts(c.blocksMiddle);
    gi.SetIgnoreParentGroups(c.ignoreParentsInner);
    gm.SetEnabled(c.middleEnabled);
    const CanvasGroup::Effective e = CanvasGroup::Combine(inner.GetSceneObject());
    EXPECT_NEAR(e.alpha, c.expected.alpha, 1e-6f);
    EXPECT_EQ(e.interactable, c.expected.interactable);
    EXPECT_EQ(e.blocksRaycasts, c.expected.blocksRaycasts);
  }
  // Images draw with the groups' alpha on top of their own.
  Image& image = inner.GetSceneObject().AddComponent<Image>();
  image.SetColor({1, 1, 1, 0.5f});
  // Uses the groups as the last row left them: a combined 0.5, times the image's own 0.5. Adding
  // or reordering rows can change this number.
  EXPECT_NEAR(image.DrawColor().a, 0.25f, 1e-6f);
}

TEST_F(UiTest, TextTagsParseIntoRuns) {
  using K = TextRun::Kind;
  // The sprite field is -1 for text, for line breaks and for sprites given by name. The size is
  // the resolved one, not the value written in the tag.
  struct Expected {
    K kind;
    std::string text;  // characters, or the sprite name
    int sprite;
    float size;
  };
  struct Case {
    const char* label;
    const char* source;
    std::string plain;
    std::vector<Expected> runs;
  };
  // Percentages and offsets refer to the base size of 40, not to the current size: 100% after 150%
  // gives 40, and +4 inside size 20 gives 44. Each closing tag returns to the size before it, so
  // 44 goes back to 20 and then to 40. Sprites add nothing to the plain text, and the three ways
  // to break a line all become one newline run.
  const Case cases[] = {
      {"plain", "Hello", "Hello", {{K::Text, "Hello", -1, 40}}},
      {"relative sizes around a sprite by index",
       "<size=150%><sprite=1><size=100%>1.5k",
       "1.5k",
       {{K::Sprite, "", 1, 60}, {K::Text, "1.5k", -1, 40}}},
      {"sprite by name, quoted or not",
       "<sprite name=\"Gold\">12<sprite name=Ticket>",
       "12",
       {{K::Sprite, "Gold", -1, 40}, {K::Text, "12", -1, 40}, {K::Sprite, "Ticket", -1, 40}}},
      {"line breaks: feed, tag and escape",
       "CLAIM\nX<br>3\\ny",
       "CLAIM\nX\n3\ny",
       {{K::Text, "CLAIM", -1, 40},
        {K::LineBreak, "\n", -1, 40},
        {K::Text, "X", -1, 40},
        {K::LineBreak, "\n", -1, 40},
        {K::Text, "3", -1, 40},
        {K::LineBreak, "\n", -1, 40},
        {K::Text, "y", -1, 40}}},
      {"absolute, offset and closing sizes",
       "a<size=20>b<size=+4>c</size>d</size>e",
       "abcde",
       {{K::Text, "a", -1, 40},
        {K::Text, "b", -1, 20},
        {K::Text, "c", -1, 44},
        {K::Text, "d", -1, 20},
        {K::Text, "e", -1, 40}}},
      {"unknown and malformed tags stay as written",
       "<b>x</b> <sprite=abc> 1<2 <size=big>",
       "<b>x</b> <sprite=abc> 1<2 <size=big>",
       {{K::Text, "<b>x</b> <sprite=abc> 1<2 <size=big>", -1, 40}}},
      {"a stray '<' before a tag", "<<sprite=3>", "<", {{K::Text, "<", -1, 40}, {K::Sprite, "", 3, 40}}},
  };
  // One parser serves all rows, so each Parse must fully replace the runs and text of the one
  // before.
  RichText parsed;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    parsed.Parse(c.source, 40);
    EXPECT_EQ(parsed.Plain(), c.plain);
    // Stops on a differing count, since the loop below indexes both lists by the expected length.
    ASSERT_EQ(parsed.Runs().size(), c.runs.size());
    for (size_t i = 0; i < c.runs.size(); ++i) {
      SCOPED_TRACE(i);
      const TextRun& r = parsed.Runs()[i];
      EXPECT_EQ(r.kind, c.runs[i].kind);
      EXPECT_EQ(r.kind == K::Sprite ? parsed.SpriteName(r) : parsed.RunText(r), c.runs[i].text);
      EXPECT_EQ(r.spriteIndex, c.runs[i].sprite);
      EXPECT_FLOAT_EQ(r.size, c.runs[i].size);
    }
  }
  parsed.Parse("<color=#FF000080>red</color>", 40);
  ASSERT_EQ(parsed.Runs().size(), 1u);
  EXPECT_TRUE(parsed.Runs()[0].hasColor);
  // The last two hex digits are the alpha: 80 is 128 of 255.
  EXPECT_NEAR(parsed.Runs()[0].color.a, 128.0f / 255, 1e-6f);

  // The component keeps the string as written.
  Text& text = SceneObject::Create("label").AddComponent<Text>();
  text.SetFontSize(40);
  text.SetText("<size=150%><sprite=6><size=100%>2.5m/sec");
  EXPECT_EQ(text.GetText(), "<size=150%><sprite=6><size=100%>2.5m/sec");
  EXPECT_EQ(text.PlainText(), "2.5m/sec");
  EXPECT_EQ(text.Parsed().SpriteCount(), 1u);
  // Switching rich text off affects the text already set: the tags now count as plain characters.
  text.SetRichTextEnabled(false);
  EXPECT_EQ(text.PlainText(), "<size=150%><sprite=6><size=100%>2.5m/sec");
}

TEST_F(UiTest, SafeAreaFitsItsRectIntoTheSafeRectangle) {
  Canvas& canvas = MakeCanvas("canvas");
  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution({200, 150});  // scale 2 on the 400x300 screen
  SceneObject& o = SceneObject::Create("safe", &canvas.GetTransform());
  o.AddComponent<SafeArea>();
  // Nothing here calls Ensure, so adding the SafeArea component must itself have given the object
  // a RectTransform.
  RectTransform& rt = *o.GetComponent<RectTransform>();
  ExpectRect(rt.ScreenRect(), {0, 0, 400, 300});

  Screen::SetSafeArea({0, 30, 400, 240});  // a notch on top, a bar below
  // The new safe area is applied by the frame, not at the moment it is set.
  Step();
  ExpectRect(rt.ScreenRect(), {0, 30, 400, 240});
  // The same rect in canvas units, which are two pixels each.
  ExpectRect(rt.CanvasRect(), {0, 15, 200, 120});
  // The safe rect is 120 units tall, so 110 to 120 is its top strip. On screen that is 30 + 110 *
  // 2 = 250, with a height of 20.
  Image& top = Box("top", rt, {0, 110, 200, 10});  // the last 10 units of the safe area
  ExpectRect(top.GetRectTransform()->ScreenRect(), {0, 250, 400, 20});
}

TEST_F(UiTest, ScaleToFitShrinksAPanelIntoItsParentAndNeverGrowsIt) {
  Canvas& canvas = MakeCanvas("canvas");  // 400x300
  SceneObject& panel = SceneObject::Create("panel", &canvas.GetTransform());
  RectTransform& rt = RectTransform::Ensure(panel);
  rt.SetSizeDelta({200, 600});  // centred, twice as tall as the screen
  panel.AddComponent<ScaleToFit>(0.0f);
  Step();
  // The height needs 300 / 600 = 0.5. Both axes take that factor, so the width becomes 100 and the
  // centred panel starts at (400 - 100) / 2 = 150.
  ExpectRect(rt.ScreenRect(), {150, 0, 100, 300});
  rt.SetSizeDelta({100, 100});  // fits as it is: stays at its own size
  Step();
  // The panel could grow threefold here, but the scale stops at 1. It also has to come back up
  // from the 0.5 of the step before.
  ExpectRect(rt.ScreenRect(), {150, 100, 100, 100});
}

TEST_F(UiTest, ControlsReactToClicksAndShowTheirValues) {
  Canvas& canvas = MakeCanvas("canvas");
  Image& toggleImage = Box("toggle", canvas, {0, 0, 50, 50});
  Toggle& toggle = toggleImage.GetSceneObject().AddComponent<Toggle>();
  Image& check = Box("check", toggleImage, {10, 10, 30, 30});
  // The check lies over the tap point (25, 25). As it is no raycast target, the taps land on the
  // toggle's own image.
  check.SetRaycastTarget(false);
  toggle.SetCheckGraphic(&check);
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  EXPECT_FALSE(check.IsEnabled());
  Tap({25, 25});
  Tap({25, 25});
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check.IsEnabled());
  // The graphic has followed the silent change, but no third entry reached the listener.
  EXPECT_EQ(changes.size(), 2u);

  // A slider as a progress bar: the fill spans the value.
  Image& track = Box("track", canvas, {100, 0, 200, 20});
  Slider& slider = track.GetSceneObject().AddComponent<Slider>();
  RectTransform& fill = Node("fill", track);
  fill.Stretch();
  slider.SetFillRect(&fill);
  slider.SetValue(0.25f);
  // A quarter of the 200 pixel track is 50, counted from its left end at 100.
  ExpectRect(fill.ScreenRect(), {100, 0, 50, 20});
  slider.SetDirection(SliderDirection::RightToLeft);
  // Right to left, the same 50 pixels end at the track's right edge at 300.
  ExpectRect(fill.ScreenRect(), {250, 0, 50, 20});
  // Interactable, it follows the pointer from the first pixel.
  slider.SetDirection(SliderDirection::LeftToRight);
  Input::QueuePointerDown(0, {200, 10});
  Step();
  // The press alone sets the value: (200 - 100) / 200 = 0.5.
  EXPECT_NEAR(slider.Value(), 0.5f, 1e-4f);
  Input::QueuePointerMove(0, {202, 10});
  Input::QueuePointerUp(0, {202, 10});
  Step();
  // The move of 2 pixels is below the usual drag threshold of 10 and still counts: 102 / 200 =
  // 0.51.
  EXPECT_NEAR(slider.Value(), 0.51f, 1e-4f);

  // Buttons tint their graphic by state.
  Image& buttonImage = Box("button", canvas, {300, 200, 50, 50});
  Button& button = buttonImage.GetSceneObject().AddComponent<Button>();
  // Uses the mouse pointer because it stays over the button after the release. A lifted touch
  // leaves nothing hovering, and the button would return to Normal.
  Input::QueuePointerDown(kMouseLeftPointer, {320, 220});
  Step();
  EXPECT_EQ(button.CurrentState(), SelectionState::Pressed);
  EXPECT_EQ(buttonImage.Tint(), button.Colors().pressed);
  Input::QueuePointerUp(kMouseLeftPointer, {320, 220});
  Step();
  EXPECT_EQ(button.CurrentState(), SelectionState::Highlighted);  // the mouse still hovers
  button.SetInteractable(false);
  // The tint changes together with the flag, with no frame needed in between.
  EXPECT_EQ(buttonImage.Tint(), button.Colors().disabled);
}

}  // namespace
}  // namespace engine::test
