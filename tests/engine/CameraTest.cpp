#include <string>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public EngineTest {
 protected:
  Camera& MakeCamera(const char* name, Vector3 position, Vector3 euler, const char* tag = "Untagged") {
    SceneObject& o = SceneObject::Create(name);
    o.SetTag(tag);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    return o.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, ProjectsKnownPointsOntoPixels) {
  Screen::SetSize(1000, 500);
  Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
  cam.SetFieldOfView(90);  // half height 1 at depth 1; aspect 2 gives half width 2

  struct Case {
    const char* label;
    bool ortho;
    Vector3 world;
    Vector3 screen;  // pixels from bottom-left, z = depth
  };
  const Case cases[] = {
      {"centre of view", false, {0, 0, 10}, {500, 250, 10}},
      {"top-right corner at depth 10", false, {20, 10, 10}, {1000, 500, 10}},
      {"bottom-left quarter", false, {-10, -5, 10}, {250, 125, 10}},
      {"orthographic ignores depth", true, {5, 2.5f, 30}, {750, 375, 30}},  // size 5: half width 10
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    cam.SetOrthographic(c.ortho);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen);
    ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
  }
}

TEST_F(CameraTest, RoundTripsThroughScreenAndViewport) {
  Screen::SetSize(1080, 1920);
  struct Case {
    const char* label;
    bool ortho;
    Vector3 position, euler;
    Rect viewport;
  };
  const Case cases[] = {
      {"tilted perspective", false, {3, 20, -15}, {40, 10, 0}, {0, 0, 1, 1}},
      {"rolled perspective in the top half", false, {-2, 5, 7}, {10, 200, 30}, {0, 0.5f, 1, 0.5f}},
      {"orthographic from above", true, {0, 50, 0}, {90, 0, 0}, {0, 0, 1, 1}},
      {"orthographic in a corner", true, {1, 2, 3}, {0, 45, 0}, {0.25f, 0.1f, 0.5f, 0.3f}},
  };
  const Vector3 points[] = {{0, 0, 0}, {4, -1, 6}, {-7, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Camera& cam = MakeCamera(c.label, c.position, c.euler);
    cam.SetOrthographic(c.ortho);
    cam.SetOrthographicSize(8);
    cam.SetViewportRect(c.viewport);
    for (Vector3 p : points) {
      const Vector3 s = cam.WorldToScreenPoint(p);
      ExpectNear(cam.ScreenToWorldPoint(s), p);
      ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
      // The screen point is the viewport point placed in the camera's pixel rectangle.
      ExpectNear(cam.ScreenToViewportPoint(s), cam.WorldToViewportPoint(p));
      // The ray through the screen point passes through the world point.
      const Ray ray = cam.ScreenPointToRay(s);
      const float along = Dot(p - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), p, 2e-3f);
    }
  }
}

TEST_F(CameraTest, ProjectsFromAnotherPoseWithoutMoving) {
  Screen::SetSize(540, 960);
  Camera& cam = MakeCamera("cam", {0, 0, 0}, {0, 0, 0});
  cam.SetFieldOfView(60);
  Camera& there = MakeCamera("there", {15, 17, 8}, {50, -90, 0});
  there.SetFieldOfView(40);
  const Vector3 point{2.4f, 1.5f, 8};
  ExpectNear(cam.WorldToViewportPointFrom({15, 17, 8}, Quaternion::Euler({50, -90, 0}), 40, point),
             there.WorldToViewportPoint(point));
  ExpectNear(cam.GetTransform().Position(), {0, 0, 0});
  EXPECT_FLOAT_EQ(cam.FieldOfView(), 60);
}

TEST_F(CameraTest, PixelRectFollowsScreenSizeAndViewport) {
  Camera& cam = MakeCamera("cam", {}, {});
  cam.SetViewportRect({0.5f, 0, 0.5f, 0.5f});
  EXPECT_EQ(cam.PixelRect(), Rect(540, 0, 540, 960));  // the platform's default 1080x1920
  Screen::SetSize(800, 600);
  EXPECT_EQ(cam.PixelRect(), Rect(400, 0, 400, 300));
  cam.SetPixelRect({0, 300, 800, 300});
  EXPECT_EQ(cam.ViewportRect(), Rect(0, 0.5f, 1, 0.5f));
  EXPECT_FLOAT_EQ(cam.Aspect(), 800.0f / 300.0f);
  // The viewport's own origin is its bottom-left corner on screen.
  ExpectNear(cam.ViewportToScreenPoint({0, 0, 1}), {0, 300, 1});
}

TEST_F(CameraTest, ScreenPointToRayHitsBoxWhereExpected) {
  Screen::SetSize(1000, 1000);
  // Looking down at 45 degrees from (0, 10, -10) at the origin.
  Camera& cam = MakeCamera("cam", {0, 10, -10}, {45, 0, 0});
  cam.SetFieldOfView(60);
  SceneObject& box = SceneObject::Create("box");
  box.AddComponent<BoxCollider>(Vector3::Zero(), Vector3{4, 2, 4});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(cam.ScreenPointToRay(Vector2{500, 500}), hit));
  EXPECT_EQ(hit.collider, box.GetComponent<BoxCollider>());
  ExpectNear(hit.point, {0, 1, -1});  // the line of sight meets the top face y = 1 at z = -1
  ExpectNear(hit.normal, {0, 1, 0});

  // Any pixel: the hit is where the camera projects back to that pixel.
  ASSERT_TRUE(Physics::Raycast(cam.ScreenPointToRay(Vector2{620, 430}), hit));
  const Vector3 s = cam.WorldToScreenPoint(hit.point);
  EXPECT_NEAR(s.x, 620, 0.05f);
  EXPECT_NEAR(s.y, 430, 0.05f);

  // Orthographic rays run parallel to the forward axis.
  cam.SetOrthographic(true);
  const Ray ray = cam.ScreenPointToRay(Vector2{500, 500});
  ExpectNear(ray.direction, cam.GetTransform().Forward());
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  ExpectNear(hit.point, {0, 1, -1});
}

TEST_F(CameraTest, MainAndTaggedCamerasAreFoundLive) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& plain = MakeCamera("plain", {}, {});
  Camera& first = MakeCamera("first", {}, {}, "MainCamera");
  Camera& second = MakeCamera("second", {}, {}, "MainCamera");
  Camera& ui = MakeCamera("ui", {}, {}, "UI");
  EXPECT_EQ(Camera::Main(), &first);
  EXPECT_EQ(Camera::FindWithTag("UI"), &ui);
  EXPECT_EQ(Camera::AllCameras().size(), 4u);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  second.GetSceneObject().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);

  // A game with its own tag for the main camera.
  Camera::SetMainTag("World");
  plain.GetSceneObject().SetTag("World");
  EXPECT_EQ(Camera::Main(), &plain);

  // Destroyed and replaced: the next look-up finds the new one.
  DestroyImmediate(plain.GetSceneObject());
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera& replacement = MakeCamera("replacement", {}, {}, "World");
  EXPECT_EQ(Camera::Main(), &replacement);
  EXPECT_EQ(Camera::AllCameras().size(), 2u);  // ui and replacement; disabled ones leave
}

TEST_F(CameraTest, ScreenOverridesAndSafeAreaBelongToTheEngine) {
  EXPECT_EQ(Screen::Width(), 1080);
  Screen::SetSize(640, 480);
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 640, 480));  // unset: the whole screen
  Screen::SetSafeArea({0, 20, 640, 400});
  EXPECT_EQ(Screen::SafeArea(), Rect(0, 20, 640, 400));
  {
    Engine other;  // a fresh engine starts from the platform's facts
    EXPECT_EQ(Screen::Width(), 1080);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1080, 1920));
  }
  EXPECT_EQ(Screen::Width(), 640);
  Screen::ClearSize();
  EXPECT_EQ(Screen::Height(), 1920);
}

}  // namespace
}  // namespace engine::test
