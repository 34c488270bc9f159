// The per-frame layout pass passes over canvas trees in which nothing changed. For each kind of
// change it must still lay the tree out: after the change and a couple of frames, every
// Transform (read directly, as the renderer and hit tests read them) must stand exactly where
// a pass over everything would put it.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace engine::test {
namespace {

// Runs one test body over a table of named changes. The fixture builds its canvas trees and steps
// until they are settled; the body then records all local poses, applies one change, steps two
// ordinary frames and records again. Canvas::ForceUpdateCanvases then supplies the reference, and
// the poses are compared object by object. Each case starts from a newly built fixture, so the
// changes do not add up.
struct Pose {
  Vector3 position, scale;
  Quaternion rotation;
  bool operator==(const Pose&) const = default;
};

// Two screen-space trees (an overlay with nested safe areas, one following a camera), a world
// canvas, and objects to move between them.
class LayoutSkipTest : public EngineTest {
 public:
  // Step is protected in the base fixture, and the lambdas in kChanges stand outside the class, so
  // they need this public way to run a frame. The fields below are public for the same reason.
  void Frame() { Step(); }
  void SetUp() override {
    Screen::SetSize(400, 300);
    SceneObject& camObject = Make("camera");
    camObject.GetTransform().SetPosition({1000, 0, 0});
    camera = &camObject.AddComponent<Camera>();

    rig = &Make("rig");
    hud = &Make("hud", rig).AddComponent<Canvas>();
    hud->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    // Half the 400 by 300 screen on both axes, so the width and height ratios agree at 2. The
    // CanvasScaling case sets 400 by 100 instead, which makes them 1 and 3.
    hud->SetReferenceResolution({200, 150});
    safe = &Rect_(Make("safe", hud));
    safe->Stretch();
    safe->GetSceneObject().AddComponent<SafeArea>();
    panel = &Rect_(Make("panel", safe), {0.5f, 0.5f}, {100, 50}, {10, 20});
    label = &Rect_(Make("label", panel), {1, 1}, {20, 10}, {-5, -5});
    frame = &Rect_(Make("frame", hud), {0, 0}, {80, 60}, {40, 30});
    // A safe area below a parent that does not fill the canvas. SafeAreaParentRotated and
    // SafeAreaParentScaled touch only the Transform of frame, never innerSafe itself, so the pass
    // has to notice the change from above.
    innerSafe = &Rect_(Make("innerSafe", frame));
    innerSafe->Stretch();
    innerSafe->GetSceneObject().AddComponent<SafeArea>();
    Rect_(Make("corner", innerSafe), {1, 1}, {10, 10}, {0, 0});
    plain = &Make("plain", hud);  // no rectangle: its children lay out in an empty one
    Rect_(Make("underPlain", plain), {1, 1}, {10, 10}, {3, 4});
    hidden = &Rect_(Make("hidden", panel));
    hidden->Stretch();
    Rect_(Make("hiddenChild", hidden), {1, 0}, {10, 10}, {1, 1});
    // Switched off before the first frame, so that a case can resize panel while this branch is
    // inactive and then check that it catches up.
    hidden->GetSceneObject().SetActive(false);

    following = &Make("following").AddComponent<Canvas>();
    following->SetRenderMode(RenderMode::ScreenSpaceCamera);
    following->SetWorldCamera(camera);
    following->SetPlaneDistance(50);
    tag = &Rect_(Make("tag", following), {1, 0}, {30, 30}, {-20, 20});

    carrier = &Make("carrier");
    Canvas& world = Make("world", carrier).AddComponent<Canvas>(RenderMode::WorldSpace);
    Rect_(world.GetSceneObject()).SetSizeDelta({4, 2});
    Rect_(Make("worldButton", &world), {0, 1}, {1, 1}, {0.5f, -0.5f});
    loose = &Make("loose");  // outside every canvas, holding a rectangle
    looseChild = &Rect_(Make("looseChild", loose), {0.5f, 0}, {6, 6}, {1, 2});
    // Lets the first layout finish. Otherwise the poses taken before a change could differ from
    // those after it merely because the trees were still settling, and the check that the change
    // moves something would prove nothing.
    Step(3);
  }

  SceneObject& Make(const char* name, Component* parent) { return Make(name, &parent->GetSceneObject()); }
  SceneObject& Make(const char* name, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    // Both lists grow together, so names[i] labels objects[i]. Objects made without Make would not
    // be compared. Ids are kept rather than pointers because a case may destroy something, and
    // Poses must be able to find that out.
    objects.push_back(o.Id());
    names.push_back(name);
    return o;
  }
  static RectTransform& Rect_(SceneObject& o) { return RectTransform::Ensure(o); }
  // The same point serves as both anchors, so the rectangle hangs on one spot of its parent and
  // does not stretch with it. What moves it when the parent is resized is the shift of that spot.
  static RectTransform& Rect_(SceneObject& o, Vector2 anchor, Vector2 size, Vector2 position) {
    RectTransform& rt = RectTransform::Ensure(o);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }
  // Every object's local pose as it stands (no layout read); a destroyed one as all zeros.
  std::vector<Pose> Poses() const {
    std::vector<Pose> out;
    for (ObjectId id : objects) {
      const auto* o = dynamic_cast<const SceneObject*>(ObjectTable::Get().Resolve(id));
      if (!o) {
        // The slot stays in place so that later entries still line up with objects and names.
        out.push_back({});
        continue;
      }
      const Transform& t = o->GetTransform();
      out.push_back({t.LocalPosition(), t.LocalScale(), t.LocalRotation()});
    }
    return out;
  }

  std::vector<ObjectId> objects;
  std::vector<std::string> names;
  Camera* camera = nullptr;
  SceneObject* rig = nullptr;
  Canvas* hud = nullptr;
  Canvas* following = nullptr;
  RectTransform* safe = nullptr;
  RectTransform* panel = nullptr;
  RectTransform* label = nullptr;
  RectTransform* frame = nullptr;
  RectTransform* innerSafe = nullptr;
  RectTransform* hidden = nullptr;
  RectTransform* tag = nullptr;
  SceneObject* plain = nullptr;
  SceneObject* carrier = nullptr;
  SceneObject* loose = nullptr;
  RectTransform* looseChild = nullptr;
};

// The name becomes part of the test's name. apply is a plain function pointer, so its lambda
// cannot capture and reaches everything through the fixture it is given.
struct Change {
  const char* name;
  void (*apply)(LayoutSkipTest&);
};

class LayoutSkipChangeTest : public LayoutSkipTest, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutSkipChangeTest, IsLaidOutAsAPassOverEverythingWould) {
  const std::vector<Pose> before = Poses();
  GetParam().apply(*this);
  Step(2);
  const std::vector<Pose> laidOut = Poses();
  // Stops the case here when no recorded pose changed, since a pass that wrongly skipped the tree
  // would then go unseen.
  ASSERT_NE(laidOut, before) << "the change moves nothing: the case tests nothing";
  // Must come after laidOut is taken: it writes the reference into the same Transforms, and a
  // later reading would only compare the full pass with itself.
  Canvas::ForceUpdateCanvases();
  const std::vector<Pose> full = Poses();
  for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(laidOut[i], full[i]) << names[i] << " was left behind";
}

// Where a case calls Frame between its steps, a pass runs over the first step alone, so the step
// after it has to be noticed by itself.
const Change kChanges[] = {
    {"Anchors", [](LayoutSkipTest& f) { f.panel->SetAnchors({0.2f, 0.3f}, {0.2f, 0.3f}); }},
    {"Pivot", [](LayoutSkipTest& f) { f.panel->SetPivot({0, 1}); }},
    {"Size", [](LayoutSkipTest& f) { f.panel->SetSizeDelta({140, 70}); }},
    {"AnchoredPosition", [](LayoutSkipTest& f) { f.panel->SetAnchoredPosition({-30, 5}); }},
    {"Offsets", [](LayoutSkipTest& f) { f.panel->SetOffsetMax({70, 60}); }},
    {"SizeAlongAnAxis", [](LayoutSkipTest& f) { f.panel->SetSizeWithCurrentAnchors(RectAxis::Vertical, 90); }},
    {"MovedBySomeoneElseThenParentResized",
     [](LayoutSkipTest& f) {
       // Written straight to the Transform, past label's anchored position. After a frame, panel
       // goes from 100 by 50 to 60 by 90, and label, anchored to its upper right corner, has to be
       // placed again from its anchors.
       f.label->GetTransform().SetLocalPosition({7.25f, -3.5f, 0});
       f.Frame();
       f.panel->SetSizeDelta({60, 90});
     }},
    {"SafeAreaParentRotated", [](LayoutSkipTest& f) { f.frame->GetTransform().SetEulerAngles({0, 0, 30}); }},
    {"SafeAreaParentScaled", [](LayoutSkipTest& f) { f.frame->GetTransform().SetLocalScale({0.5f, 2, 1}); }},
    {"ReparentedBetweenTrees", [](LayoutSkipTest& f) { f.label->GetTransform().SetParent(&f.tag->GetTransform()); }},
    {"CarriedIntoATree",
     [](LayoutSkipTest& f) { f.looseChild->GetTransform().SetParent(&f.panel->GetTransform(), false); }},
    {"ActivatedAfterItsParentResized",
     [](LayoutSkipTest& f) {
       f.panel->SetSizeDelta({180, 20});
       f.Frame();
       // The resize to 180 by 20 already had its frame while this branch was off, so the
       // activation is all that is left to tell the pass that hidden and its child are out of
       // date.
       f.hidden->GetSceneObject().SetActive(true);
     }},
    {"RectangleAdded", [](LayoutSkipTest& f) { RectTransform::Ensure(*f.plain).SetSizeDelta({50, 50}); }},
    {"RectangleDestroyed", [](LayoutSkipTest& f) { Destroy(*f.frame); }},
    {"CanvasEnabledAfterItsCameraMoved",
     [](LayoutSkipTest& f) {
       // The camera moves from (1000, 0, 0) to (900, 10, -5) while the canvas is off, and a frame
       // goes by before it is enabled. Enabling must therefore bring the canvas to the camera's
       // present place, not the one it last followed.
       f.following->SetEnabled(false);
       f.Frame();
       f.camera->GetTransform().SetPosition({900, 10, -5});
       f.Frame();
       f.following->SetEnabled(true);
     }},
    {"ScreenResized", [](LayoutSkipTest&) { Screen::SetSize(300, 500); }},
    {"SafeAreaChanged", [](LayoutSkipTest&) { Screen::SetSafeArea({10, 20, 380, 250}); }},
    {"BottomReserve", [](LayoutSkipTest&) { SafeArea::SetBottomReserve(40); }},
    {"CanvasScaling", [](LayoutSkipTest& f) { f.hud->SetReferenceResolution({400, 100}); }},
    {"CanvasMode", [](LayoutSkipTest& f) { f.following->SetRenderMode(RenderMode::ScreenSpaceOverlay); }},
    {"PlaneDistance", [](LayoutSkipTest& f) { f.following->SetPlaneDistance(80); }},
    {"CameraMoved", [](LayoutSkipTest& f) { f.camera->GetTransform().SetPosition({900, 10, -5}); }},
    {"CameraTurned", [](LayoutSkipTest& f) { f.camera->GetTransform().SetEulerAngles({0, 45, 0}); }},
    {"CameraFieldOfView", [](LayoutSkipTest& f) { f.camera->SetFieldOfView(30); }},
    {"CameraViewport", [](LayoutSkipTest& f) { f.camera->SetViewportRect({0.5f, 0, 0.5f, 1}); }},
    {"CameraSwitchedOff", [](LayoutSkipTest& f) { f.camera->SetEnabled(false); }},
    {"CanvasParentMoved", [](LayoutSkipTest& f) { f.rig->GetTransform().SetPosition({5, 6, 7}); }},
    {"CanvasParentScaled", [](LayoutSkipTest& f) { f.rig->GetTransform().SetLocalScale({2, 2, 2}); }},
};

// GoogleTest wants each generated name to be unique and made of letters and digits, so a new entry
// in kChanges needs a name without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(EveryKind, LayoutSkipChangeTest, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
