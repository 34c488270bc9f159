/*
 * Tests the level camera from its parts up to the real level. Drags, releases and camera events
 * move a LevelCameraTarget, which keeps itself inside an area, on a height path and near snap
 * points; the LevelCamera rig then eases the main camera after it frame by frame, and a sequence
 * controller can take the target over while input is locked. Further tests cover the height path
 * and the loading of camera data from JSON, including its error messages. The last ones launch the
 * whole game and check what the camera shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "FactoryFixture.h"
#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputEvents.h"
#include "src/camera/CameraArea.h"
#include "src/camera/CameraDataAsset.h"
#include "src/camera/CameraFraming.h"
#include "src/camera/CameraSequenceController.h"
#include "src/camera/LevelCamera.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/economy/CurrencyEvents.h"
#include "src/production/factory/FactoryLayout.h"
#include "src/camera/CameraControlEvents.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The step of ordinary frames. Tests that need a particular share of easing pass their own length
// to Frame instead.
constexpr double kFrame = 1.0 / 60;

// Speeds per pixel chosen so moves come out in round numbers.
CameraDataAsset TestData() {
  CameraDataAsset d;
  d.FollowSmooth = 10;
  // Units moved per pixel, blended by how far x lies between MinForwardPos and MaxForwardPos. At x
  // 30 the ratio is 30 / 40 = 0.75 and the speed 0.1 + 0.75 * 0.2 = 0.25.
  d.MinPanSpeed = 0.1f;
  d.MaxPanSpeed = 0.3f;
  d.MinForwardPos = 0;
  d.MaxForwardPos = 40;
  d.MinFov = 50;
  d.MaxFov = 70;
  d.FovChangeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  d.EnableSnapping = true;
  // A release within 1 of a snap point catches; a caught target lets go at 3. The break distance
  // must not be the smaller one, a rule LoadCameraData enforces for files.
  d.SnapDetectionDistance = 1;
  d.SnapBreakDistance = 3;
  d.PanSpeedPenaltyWhenSnapped = 0.5f;
  return d;
}

// Same speed everywhere along the floor, so pans come out in round numbers.
CameraDataAsset EvenSpeed() {
  CameraDataAsset d = TestData();
  // With equal ends the forward ratio no longer matters, so a drag that changes x does not change
  // the speed of the next drag.
  d.MaxPanSpeed = d.MinPanSpeed;
  return d;
}

// A target on its own in a fresh engine: the area x -10 .. 40, z 0 .. 100, one snap point at
// x 0, a flat height path at 20, the main camera looking toward -x like the level's, and the
// rig.
class CameraRigTest : public ::testing::Test {
 protected:
  // Can be called repeatedly in one test, and each call starts from a new scene. The target needs
  // the area, snap point and path first, and the rig needs the finished target.
  void Build(CameraDataAsset data, Vector3 start, bool sequences = false) {
    // Destroys the old engine before the new one is constructed. Assigning alone would build the
    // second while the first still existed.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    data_ = std::make_shared<const CameraDataAsset>(std::move(data));
    SceneObject& main = SceneObject::Create("Main");
    // The tag marks this as the main camera; the level tests look their camera up by the same one.
    main.SetTag(std::string(CameraSystem::kMainCameraTag));
    main.GetTransform().SetEulerAngles(FactoryLayout::kCameraEulerAngles);
    camera_ = &main.AddComponent<engine::Camera>();
    // Deliberately outside the 50 to 70 range of the data, so a test can see the field of view
    // start from here and ease inward.
    camera_->SetFieldOfView(40);
    SceneObject& area = SceneObject::Create("Area");
    // The parent stands at z 50 while the corners are set in world positions, so the area still
    // runs from z 0 to 100 and not from 50 to 150.
    area.GetTransform().SetPosition({0, 0, 50});
    for (Vector3 corner : {Vector3{-10, 0, 0}, Vector3{40, 0, 100}}) {
      SceneObject& o = SceneObject::Create("Corner", &area.GetTransform());
      o.GetTransform().SetPosition(corner);
      o.AddComponent<CameraAreaCorner>();
    }
    SceneObject& snap = SceneObject::Create("Snap");
    snap.GetTransform().SetPosition({0, 20, 0});
    LevelCameraTarget::Links links;
    links.cameraData = data_;
    links.camAreaParent = &area.GetTransform();
    links.snapPoints = {&snap.GetTransform()};
    // Flat and much longer than the area, so the height is 20 wherever the target can go.
    links.heightPath.SetPoints({{-100, 20, 0}, {100, 20, 0}});
    SceneObject& t = SceneObject::Create("Target");
    t.GetTransform().SetPosition(start);
    target_ = &t.AddComponent<LevelCameraTarget>(std::move(links));
    SceneObject& rig = SceneObject::Create("Rig");
    rig_ = &rig.AddComponent<LevelCamera>(LevelCamera::Links{data_, target_, FactoryLayout::kCameraEulerAngles});
    if (sequences) sequences_ = &rig.AddComponent<CameraSequenceController>();
  }
  Vector3 At() const { return target_->GetTransform().Position(); }
  // Sends the event a drag would cause, with the movement in pixels and no real touch. The event
  // carries a pointer to pointer_, which is a member and so outlives the call.
  void Pan(float dx, float dy) {
    pointer_.delta = {dx, dy};
    PanExecutingEvent::Create(&pointer_).Send();
  }
  void Release() { PointerUpEvent::Create(&pointer_).Send(); }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient a hair under 15 for 0.25 s does
    // not lose a frame.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine_->Frame(kFrame);
  }

  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<const CameraDataAsset> data_;
  // These pointers are borrowed from scene objects inside engine_ and are valid only until the
  // next Build.
  engine::Camera* camera_ = nullptr;
  LevelCameraTarget* target_ = nullptr;
  LevelCamera* rig_ = nullptr;
  CameraSequenceController* sequences_ = nullptr;
  engine::PointerEventData pointer_;
};

TEST_F(CameraRigTest, DraggingPastTheAreaStopsAtItsEdgeWhileTheHeightFollowsThePath) {
  struct Case {
    Vector3 move;
    float x, z;
  } cases[] = {
      {{1000, 0, 0}, 40, 50},   // far side
      {{-1000, 0, 0}, -10, 50}, // over the town
      {{0, 0, 1000}, 20, 100},
      {{0, 0, -1000}, 20, 0},
      {{1000, 500, -1000}, 40, 0},  // the height asked for is ignored
  };
  // Even at the lowest speed of 0.1 a move of 1000 covers 100 units, enough to pass any edge from
  // the starting place, so each result is the clamp's. The start height of 5 is off the path on
  // purpose.
  for (const Case& c : cases) {
    Build(TestData(), {20, 5, 50});
    target_->Move(c.move);
    EXPECT_FLOAT_EQ(At().x, c.x);
    EXPECT_FLOAT_EQ(At().z, c.z);
    EXPECT_FLOAT_EQ(At().y, 20) << "the height comes from the path, not from the start or the move";
  }
}

TEST_F(CameraRigTest, EqualForwardBoundsKeepTheNearestSpeedAndFieldOfView) {
  CameraDataAsset d = TestData();
  // Equal bounds leave a zero range to divide by. The ratio must come out as 0 on either side of
  // the bound and exactly on it, where the division would be 0 / 0, which gives speed 0.1 and
  // field of view 50.
  d.MinForwardPos = d.MaxForwardPos = 10;
  for (float x : {-5.0f, 10.0f, 30.0f}) {
    SCOPED_TRACE(x);
    Build(d, {x, 20, 50});
    target_->Move({0, 0, 10});
    EXPECT_FLOAT_EQ(target_->ForwardMovementRatio(), 0);
    EXPECT_FLOAT_EQ(At().z, 50 + 10 * d.MinPanSpeed);
    // Puts the camera at its final values at once, so the field of view can be compared without
    // waiting for the easing.
    rig_->SnapToTarget();
    EXPECT_FLOAT_EQ(camera_->FieldOfView(), d.MinFov);
  }
}

TEST_F(CameraRigTest, PanSpeedGrowsWithTheForwardRatio) {
  Build(TestData(), {30, 20, 50});  // ratio 0.75 on the linear curve
  target_->Move({0, 0, 10});
  EXPECT_FLOAT_EQ(target_->ForwardMovementRatio(), 0.75f);
  EXPECT_NEAR(At().z, 50 + 10 * (0.1f + 0.75f * 0.2f), 1e-4);
}

TEST_F(CameraRigTest, DragsMoveAlongTheLanesSidewaysAndAcrossThemUpAndDown) {
  // Even speed is needed because the first drag changes x, which would otherwise alter how far the
  // second one goes.
  Build(EvenSpeed(), {20, 20, 50});
  Pan(0, 10);  // up: the camera backs away from the town
  EXPECT_NEAR(At().x, 20 + 10 * 0.1f * 1, 1e-4);
  EXPECT_NEAR(At().z, 50, 1e-4);
  const Vector3 before = At();
  Pan(10, 0);  // right: the view follows the finger toward the money rolls at low z
  EXPECT_LT(At().z, before.z);
  EXPECT_NEAR(At().z, before.z - 10 * 0.1f, 0.02);
}

TEST_F(CameraRigTest, ReleaseNearASnapPointSnapsAndPanningAwayIsSlowedUntilTheBreakDistance) {
  CameraDataAsset d = EvenSpeed();
  // The drags below pass through 2.5 and 3, so a limit of 2.8 falls between two steps and rounding
  // cannot decide when the snap breaks.
  d.SnapBreakDistance = 2.8f;
  Build(d, {5, 20, 50});
  EXPECT_FALSE(target_->IsSnapped());
  Pan(0, -42);  // 4.2 toward the snap point at x 0, at full speed: 0.8 away
  EXPECT_NEAR(At().x, 0.8f, 1e-4);
  EXPECT_FALSE(target_->IsSnapped()) << "snaps on release, not while dragging";
  Release();
  ASSERT_TRUE(target_->IsSnapped());
  EXPECT_FLOAT_EQ(At().x, 0);
  // Each drag of 10 pixels moves 1 at full speed, 0.5 while snapped; the snap breaks at 2.8.
  const float expected[] = {0.5f, 1, 1.5f, 2, 2.5f, 3, 4, 5};
  for (float x : expected) {
    Pan(0, 10);
    EXPECT_NEAR(At().x, x, 1e-4);
    // The move that crosses the limit is itself still slowed, from 2.5 to 3; only the next one
    // runs at full speed, from 3 to 4.
    EXPECT_EQ(target_->IsSnapped(), x < 2.8f) << x;
  }
  Release();  // 5 away: nothing to catch
  EXPECT_FALSE(target_->IsSnapped());
  EXPECT_NEAR(At().x, 5, 1e-4);
}

TEST_F(CameraRigTest, FieldOfViewClosesOnTheTargetsByFrameTimeTimesSmoothing) {
  // TestData does not set FovSmooth, so these shares rest on the type's default. The last case
  // gives 0.3 * 5 = 1.5, which is cut to 1 so the view cannot overshoot.
  struct Case {
    double dt;
    float share;  // of the gap closed in one frame
  } cases[] = {{0.05, 0.25f}, {0.1, 0.5f}, {0.3, 1.0f}};  // FovSmooth 5; more than the gap is clamped
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dt);
    Build(TestData(), {40, 20, 50});
    target_->Move({});  // a move reads the forward ratio: 1 here, 70 degrees wanted
    engine_->Frame(kFrame);           // the rig starts from the camera's 40
    // One ordinary frame closes 5 / 60 of the gap of 30, giving about 42.5. In the first case a
    // quarter of the remaining 27.5 follows, ending near 49.4.
    const float before = rig_->Fov();
    ASSERT_GT(before, 40);
    ASSERT_LT(before, 70);
    engine_->Frame(c.dt);
    EXPECT_NEAR(camera_->FieldOfView(), before + (70 - before) * c.share, 1e-3);
  }
}

TEST_F(CameraRigTest, TheRigEasesTheMainCameraToItsTargetWithAFixedRotation) {
  Build(TestData(), {20, 20, 50});
  engine_->Frame(kFrame);
  // The camera is already on its target and has not eased there from the origin: one such frame
  // would have covered only a sixth of the way.
  EXPECT_FLOAT_EQ(camera_->GetTransform().Position().z, 50);
  SetCameraPositionEvent::Create({20, 20, 60}, true).Send();
  // The share is 0.05 * 10 = 0.5, so 5 of the 10 units from 50 to 60 are covered in this single
  // frame.
  engine_->Frame(0.05);  // FollowSmooth 10: half the way
  EXPECT_NEAR(camera_->GetTransform().Position().z, 55, 1e-3);
  Run(2);
  EXPECT_NEAR(camera_->GetTransform().Position().z, 60, 1e-3);
  EXPECT_LT(camera_->GetTransform().Forward().x, -0.4f) << "looks toward the town";
}

// The camera rides its target at the mount of the screen's shape, and the view that frames a
// point centres it along the lanes whatever the mount.
TEST_F(CameraRigTest, TheCameraSitsAtTheMountOfTheScreensShape) {
  CameraDataAsset d = TestData();
  d.MountOffset = {-2, -3, 0};
  // Copied before ByAspect is filled, so the narrow tuning starts with the base's values and an
  // empty list of its own.
  CameraDataAsset tall = d;
  tall.UpToAspect = 0.75f;
  tall.MountOffset = {-4, -5, -1};
  d.ByAspect = {tall};
  Build(d, {20, 20, 50});
  struct Case {
    int w, h;
    Vector3 mount;
  } cases[] = {{540, 960, {-4, -5, -1}}, {960, 540, {-2, -3, 0}}};
  // 540 / 960 is 0.5625, under the limit of 0.75, and takes the tall mount; 960 / 540 is about
  // 1.78 and falls back to the base.
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    rig_->SnapToTarget();
    EXPECT_EQ(camera_->GetTransform().Position(), At() + c.mount) << c.w << "x" << c.h;
    EXPECT_TRUE(rig_->IsSettled());
    // The target has to stand off by the mount for the camera to centre the point: with a mount z
    // of -1 it goes to 71 to show 70.
    EXPECT_FLOAT_EQ(target_->FramingPositionFor({0, 0, 70}).z, 70 - c.mount.z) << c.w << "x" << c.h;
  }
  // The screen size is static and would otherwise carry over into later tests.
  engine::Screen::ClearSize();
}

TEST_F(CameraRigTest, ACurrencyTurnGlidesToTheFirstMachineAndGivesInputBackAfterASecond) {
  Build(TestData(), {30, 20, 90}, true);
  TurnActiveCurrencyEvent::Create(CurrencyType::Money, CurrencyType::Crypto).Send();
  // The lock takes hold as the event is sent, before any frame has run.
  EXPECT_FALSE(target_->AllowMovement());
  Run(0.25);
  const Vector3 half = At();
  EXPECT_GT(half.z, CameraSequenceController::kFirstMachinePoint.z);
  EXPECT_LT(half.z, 90);
  // The extra frame brings the total to 31, just past the half second the glide takes, so rounding
  // cannot leave the target short. The later half second likewise ends just past the full second.
  Run(0.25 + kFrame);
  EXPECT_NEAR(At().x, CameraSequenceController::kFirstMachinePoint.x, 1e-4);
  EXPECT_NEAR(At().z, CameraSequenceController::kFirstMachinePoint.z, 1e-4);
  target_->Move({0, 0, 10});
  EXPECT_NEAR(At().z, CameraSequenceController::kFirstMachinePoint.z, 1e-4) << "input stays locked";
  Run(0.5);
  EXPECT_TRUE(target_->AllowMovement());
  EXPECT_FALSE(sequences_->IsRunning());
}

TEST_F(CameraRigTest, TheInputLockIgnoresMovesUntilReleased) {
  Build(EvenSpeed(), {20, 20, 50});
  ToggleCameraInputEvent::Create(false).Send();
  target_->Move({0, 0, 10});
  Pan(0, 30);
  EXPECT_EQ(At(), (Vector3{20, 20, 50}));
  ToggleCameraInputEvent::Create(true).Send();
  // Gives exactly one move's worth, 10 * 0.1 = 1: what was asked for under the lock is dropped,
  // not saved up.
  target_->Move({0, 0, 10});
  EXPECT_FLOAT_EQ(At().z, 51);
}

TEST_F(CameraRigTest, AnInvestorLookCallsBackAtItsEndAndANewLookStopsTheRunningOne) {
  Build(TestData(), {20, 20, 50}, true);
  int calls = 0;
  sequences_->LookAtInestor([&calls] { ++calls; });
  Run(0.5);
  // The second look replaces the first halfway through. The first look's callback must then stay
  // silent, and the input lock must still end with the second look.
  sequences_->LookAtFirstMachine();  // the investor's look never finishes
  Run(1.5);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(target_->AllowMovement());
  sequences_->LookAtInestor([&calls] { ++calls; });
  Run(1.5);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(At().x, 40, 1e-4) << "the investor's point, clamped to the area";
}

TEST(CameraHeightPathTest, RunsThroughItsPointsAndSmoothlyBetween) {
  CameraHeightPath path({{0, 10, 0}, {10, 10, 0}, {20, 30, 0}});
  for (Vector3 p : path.Points()) EXPECT_NEAR(path.ClosestPoint(p).y, p.y, 1e-4);
  float previous = 10;
  // Follows the rising half in small steps, asking from the last height found so the query stays
  // close to the curve. The height may not dip on the way from 10 to 30, and the z of 5 must not
  // matter.
  for (float x = 10; x <= 20; x += 0.5f) {
    const float y = path.ClosestPoint({x, previous, 5}).y;
    EXPECT_GE(y, previous - 1e-4) << x;
    previous = y;
  }
  // A path without points has no height to give, so the place comes back unchanged.
  EXPECT_EQ(CameraHeightPath().ClosestPoint({1, 2, 3}), (Vector3{1, 2, 3}));
}

// Above a steep part the nearest point of the curve to a place far below lies elsewhere: the
// height above x is the curve's own, wherever one comes from.
TEST(CameraHeightPathTest, TheHeightAboveAPlaceIsTheCurvesThereEvenWhereItIsSteep) {
  CameraHeightPath path({{0, 40, 0}, {10, 15, 0}, {20, 15, 0}});
  EXPECT_NEAR(path.HeightAbove(0), 40, 1e-4);
  EXPECT_NEAR(path.HeightAbove(10), 15, 1e-4);
  EXPECT_NEAR(path.HeightAbove(-5), 40, 1e-4) << "past the end";
  EXPECT_NEAR(path.HeightAbove(25), 15, 1e-4);
  // The drop from 40 to 15 takes only 10 units of x. HeightAbove must answer for x 2 itself, while
  // ClosestPoint, asked from height 15, may slide along x to a lower part of the curve.
  const float above = path.HeightAbove(2);
  EXPECT_GT(above, 30);
  EXPECT_LT(path.ClosestPoint({2, 15, 0}).y, above - 5) << "the nearest point from below is lower down the slope";
}

// The authored camera data loads; a broken field names the file, the field and the reason.
TEST(CameraDataTest, AuthoredDataLoadsAndBadFieldsAreNamed) {
  const std::string path = CameraDataPath(DefaultDataRoot());
  const CameraDataResult authored = LoadCameraData(path);
  ASSERT_TRUE(authored.data) << authored.error;
  EXPECT_LT(authored.data->MinFov, authored.data->MaxFov);
  std::ifstream in(path);
  const nlohmann::json good = nlohmann::json::parse(in);
  // Each case spoils one field of otherwise valid data, so the error can only come from that
  // field. In these braces nlohmann turns a list of pairs that all start with a string into an
  // object, and other lists into arrays.
  struct Case {
    const char* field;
    nlohmann::json value;  // null removes the field
    const char* reason;
  } cases[] = {
      {"MaxFov", 200, "MaxFov: must be at most 179"},
      {"MinPanSpeed", nullptr, "MinPanSpeed: is missing"},
      {"MaxForwardPos", -100, "MaxForwardPos: must not be below MinForwardPos"},
      {"MountOffset", {1, 2}, "MountOffset: must be a list of three numbers"},
      {"ByAspect", {{{"MinFov", 50}}}, "ByAspect[0].UpToAspect: is missing"},
      {"ByAspect", {{{"UpToAspect", 0.75}, {"MinFov", 500}}}, "ByAspect[0].MinFov: must be at most 179"},
      {"ByAspect", {{{"UpToAspect", 0.75}}, {{"UpToAspect", 0.5}}}, "ByAspect[1].UpToAspect: must be wider"},
      {"SnapBreakDistance", 0.5, "SnapBreakDistance: must not be below SnapDetectionDistance"},
      {"HeightPath", {{0, 1}}, "HeightPath: must be a list of at least two places"},
      {"HeightPath", {{0, 1}, {5, 2}, {3, 4}}, "HeightPath[2]: must go on along x"},
      {"HeightPath", {{0, 1}, {5}}, "HeightPath[1]: must be a list of x and height"},
      {"EnableSnapping", 1, "EnableSnapping: must be true or false"},
      {"FovChangeCurve", {{"interpolation", "Linear"}, {"keys", {{0, 0}, {0, 1}}}},
       "FovChangeCurve.keys[1]: must come after the key before it"},
      {"FovChangeCurve", {{"interpolation", "Cubic"}, {"keys", {{0, 0}}}}, "FovChangeCurve.interpolation"},
  };
  const std::string folder = test::FreshTestFolder("camera-data");
  for (const Case& c : cases) {
    nlohmann::json broken = good;
    if (c.value.is_null())
      broken.erase(c.field);
    else
      broken[c.field] = c.value;
    const std::string file = folder + "/CameraData.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(file) << broken.dump();
    const CameraDataResult r = LoadCameraData(file);
    EXPECT_FALSE(r.data) << c.field;
    // An rfind limited to position 0 tests for a prefix: the message must begin with the file's
    // path.
    EXPECT_EQ(r.error.rfind(file + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
  std::filesystem::remove_all(folder);
}

// A screen takes the first tuning made for screens as narrow as it; what an entry leaves out is
// the base's.
TEST(CameraDataTest, EachShapeOfScreenTakesItsOwnTuning) {
  const std::string folder = test::FreshTestFolder("camera-aspect");
  std::ifstream in(CameraDataPath(DefaultDataRoot()));
  nlohmann::json j = nlohmann::json::parse(in);
  // Replaces the authored values with known ones, so a field taken from the base can be told from
  // one set by an entry.
  j["MountOffset"] = {0, 0, 0};
  j["HeightPath"] = {{0, 10}, {10, 10}};
  // Entries must run from narrow to wide, since the first that fits is taken. The second leaves
  // out the mount and the path on purpose.
  j["ByAspect"] = {{{"UpToAspect", 0.5}, {"MinFov", 30}, {"MountOffset", {1, 2, 3}}, {"HeightPath", {{0, 20}, {10, 20}}}},
                   {{"UpToAspect", 0.8}, {"MinFov", 35}}};
  const std::string file = folder + "/CameraData.json";
  std::ofstream(file) << j.dump();
  const CameraDataResult r = LoadCameraData(file);
  ASSERT_TRUE(r.data) << r.error;
  struct Case {
    float aspect, minFov;
    Vector3 mount;
    float height;
  } cases[] = {{0.46f, 30, {1, 2, 3}, 20}, {0.5f, 30, {1, 2, 3}, 20}, {0.5625f, 35, {}, 10}, {1.78f, r.data->MinFov, {}, 10}};
  // A limit includes its own value: 0.5 still takes the first entry. 0.5625 takes the second and
  // gets the base's mount and height, and 1.78 is wider than both limits and gets the base itself.
  for (const Case& c : cases) {
    const CameraDataAsset& d = r.data->ForAspect(c.aspect);
    EXPECT_FLOAT_EQ(d.MinFov, c.minFov) << c.aspect;
    EXPECT_EQ(d.MountOffset, c.mount) << c.aspect;
    EXPECT_NEAR(d.HeightPath.HeightAbove(5), c.height, 1e-4) << c.aspect;
    EXPECT_FLOAT_EQ(d.MaxFov, r.data->MaxFov) << c.aspect << ": left out, so the base's";
  }
  std::filesystem::remove_all(folder);
}

TEST(CameraDataTest, SmoothCurvesEaseAndLinearOnesRunStraight) {
  const std::string folder = test::FreshTestFolder("camera-curve");
  std::ifstream in(CameraDataPath(DefaultDataRoot()));
  nlohmann::json j = nlohmann::json::parse(in);
  const std::string file = folder + "/CameraData.json";
  float at[2];
  int i = 0;
  for (const char* mode : {"Linear", "Smooth"}) {
    // At 0.25, halfway to the key at 0.5, the linear curve gives half of 0.8, which is 0.4. The
    // smooth one passes through the same key but must differ in between.
    j["FovChangeCurve"] = {{"interpolation", mode}, {"keys", {{0, 0}, {0.5, 0.8}, {1, 1}}}};
    std::ofstream(file) << j.dump();
    const CameraDataResult r = LoadCameraData(file);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_NEAR(r.data->FovChangeCurve.Evaluate(0.5f), 0.8f, 1e-5);
    at[i++] = r.data->FovChangeCurve.Evaluate(0.25f);
  }
  EXPECT_NEAR(at[0], 0.4f, 1e-5);
  EXPECT_NE(at[1], at[0]);
  std::filesystem::remove_all(folder);
}

// The level as the game builds it.
class LevelCameraTest : public test::FactoryTest {};

TEST_F(LevelCameraTest, AFreshFloorFramesTheFirstMachineAndFramingBringsFarButtonsIntoView) {
  Launch();
  engine::Camera* camera = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag);
  ASSERT_NE(camera, nullptr);
  auto inView = [camera](Vector3 p) { return InTappableViewport(camera->WorldToViewportPoint(p)); };
  SceneObject* first = Object("Press0Unlock/UpgradeWorldUIButton");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(inView(first->GetTransform().Position()));
  EXPECT_FALSE(CameraPlaceShowing(first->GetTransform().Position(), std::nullopt)) << "already in view: nothing moves";

  // The camera is not reset between the points, so the second is checked and framed from where the
  // first left it.
  for (Vector3 far : {FactoryLayout::kCurrencyTurnButton, Vector3{-35, 0, 70}}) {
    EXPECT_FALSE(inView(far));
    const std::optional<Vector3> place = CameraPlaceShowing(far, std::nullopt);
    ASSERT_TRUE(place);
    SetCameraPositionEvent::Create(*place, false).Send();
    // The event moves the target; the camera needs these frames to ease after it before the view
    // is checked.
    Run(3);
    EXPECT_TRUE(inView(far)) << far.x << " " << far.z;
  }
}

TEST_F(LevelCameraTest, TheTurnButtonViewFramesTheTurnButton) {
  Launch();
  // The viewing point and the button's place are separate constants in two classes, and this test
  // fails if one is moved without the other.
  SetCameraPositionEvent::Create(CameraSequenceController::kCurrencySwitchButtonPoint, false).Send();
  Run(3);
  engine::Camera* camera = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag);
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(InTappableViewport(camera->WorldToViewportPoint(FactoryLayout::kCurrencyTurnButton)));
}

}  // namespace
}  // namespace presswork
