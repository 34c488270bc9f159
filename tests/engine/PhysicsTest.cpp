#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::test {
namespace {

constexpr float kEps = 1e-4f;
// Bit n of a mask stands for layer n: 1 << 7 = 128.
constexpr uint32_t kSheetMask = 128;  // layer 7

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

class PhysicsTest : public EngineTest {
 protected:
  // The position is local, so under a scaled or turned parent the box ends up elsewhere in the
  // world. The layer is set on the object, not on the collider.
  BoxCollider& Box(const char* name, Vector3 position, int layer = 0, Transform* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent);
    o.GetTransform().SetLocalPosition(position);
    o.SetLayer(layer);
    return o.AddComponent<BoxCollider>();
  }
  const Ray forward_{Vector3::Zero(), Vector3::Forward()};
};

TEST_F(PhysicsTest, NearestHitPassesMaskAndMaxDistance) {
  // Made far to near, so the registration order cannot pass for distance order.
  BoxCollider& far = Box("far", {0, 0, 15}, 7);
  BoxCollider& mid = Box("mid", {0, 0, 10}, 7);
  BoxCollider& near = Box("near", {0, 0, 5}, 0);
  // Lies on the ray's line but behind its origin; the RaycastAll count of 3 below shows that it is
  // left out.
  Box("behind", {0, 0, -5}, 0);

  struct Case {
    const char* label;
    float maxDistance;
    uint32_t mask;
    BoxCollider* expected;
    float distance;
  };
  // Distances are the centre's depth less half the unit size: 5 - 0.5 = 4.5 and 10 - 0.5 = 9.5. A
  // maximum equal to the distance still hits, while 9.4 falls short.
  const Case cases[] = {
      {"all layers: nearest in front", Physics::kInfinity, Physics::kAllLayers, &near, 4.5f},
      {"sheet layer skips layer 0", Physics::kInfinity, kSheetMask, &mid, 9.5f},
      {"max distance reaching the face exactly", 9.5f, kSheetMask, &mid, 9.5f},
      {"max distance short of every sheet", 9.4f, kSheetMask, nullptr, 0},
      {"a layer nothing is on", Physics::kInfinity, 1u << 3, nullptr, 0},
      {"empty mask", Physics::kInfinity, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    // An assertion that ends the test, so the fields of hit are not compared when the result is
    // not the expected one.
    ASSERT_EQ(Physics::Raycast(forward_, hit, c.maxDistance, c.mask), c.expected != nullptr);
    if (!c.expected) continue;
    EXPECT_EQ(hit.collider, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, kEps);
    ExpectNear(hit.point, {0, 0, c.distance});
    ExpectNear(hit.normal, {0, 0, -1});
  }

  std::vector<RaycastHit> hits;
  ASSERT_EQ(Physics::RaycastAll(forward_, hits), 3u);
  // Hits come back nearest first, although the boxes were made in the opposite order.
  EXPECT_EQ(hits[0].collider, &near);
  EXPECT_EQ(hits[1].collider, &mid);
  EXPECT_EQ(hits[2].collider, &far);
  // The mask leaves out the near box on layer 0, and the limit of 12 leaves out the far one, whose
  // face is at 14.5.
  EXPECT_EQ(Physics::RaycastAll(forward_, hits, 12.0f, kSheetMask), 1u) << "the old hits are cleared";
  EXPECT_EQ(hits[0].collider, &mid);

  // The layer is read at each cast, not when the collider registered.
  near.GetSceneObject().SetLayer(7);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward_, hit, Physics::kInfinity, kSheetMask));
  EXPECT_EQ(hit.collider, &near);
}

TEST_F(PhysicsTest, RotatedScaledAndOffsetBoxes) {
  // Turned a quarter about Y with local scale (4, 1, 1): 4 long along world Z, 1 wide along X.
  // Scaling after rotating instead would make it 4 wide along X.
  BoxCollider& turned = Box("turned", Vector3::Zero());
  turned.GetTransform().SetLocalEulerAngles({0, 90, 0});
  turned.GetTransform().SetLocalScale({4, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, Vector3::Forward()), hit));
  // Half of the length 4 puts the near face at z = -2, which is 8 from the start at z = -10.
  EXPECT_NEAR(hit.distance, 8.0f, kEps);
  ExpectNear(hit.normal, {0, 0, -1});
  // At z = 1.5 this ray meets the box just because it reaches 2 along Z. The width of 1 puts the
  // face at x = -0.5, so the distance is 9.5.
  ASSERT_TRUE(Physics::Raycast(Ray({-10, 0, 1.5f}, Vector3::Right()), hit));
  EXPECT_NEAR(hit.distance, 9.5f, kEps);
  ExpectNear(hit.normal, {-1, 0, 0});
  EXPECT_FALSE(Physics::Raycast(Ray({0.7f, 0, -10}, Vector3::Forward()), hit));

  // A unit cube turned 45 degrees is a diamond |x| + |z| <= 0.707 seen from above: at x = 0.6
  // a ray along Z meets the face whose normal is (1, 0, -1) / sqrt 2; an axis-aligned test
  // would miss it (0.6 > 0.5).
  turned.GetTransform().SetLocalScale(Vector3::One());
  turned.GetTransform().SetLocalEulerAngles({0, 45, 0});
  ASSERT_TRUE(Physics::Raycast(Ray({0.6f, 0, -10}, Vector3::Forward()), hit));
  // At x = 0.6 the face lies at z = -(0.7071 - 0.6), about -0.107, so the distance is about 9.893.
  EXPECT_NEAR(hit.distance, 10.0f - (std::sqrt(0.5f) - 0.6f), kEps);
  ExpectNear(hit.normal, Vector3{1, 0, -1}.Normalized());
  // Still around the origin, this box would otherwise stop the next cast at distance 0.
  turned.GetSceneObject().SetActive(false);

  // A child of a parent scaled 2: placed at 2 * 5 = 10, its center offset (0, 0, -1) moves the
  // box to 8, and its unit size becomes 2 (face at 7).
  SceneObject& parent = SceneObject::Create("parent");
  parent.GetTransform().SetLocalScale({2, 2, 2});
  BoxCollider& child = Box("child", {0, 0, 5}, 0, &parent.GetTransform());
  child.SetCenter({0, 0, -1});
  ASSERT_TRUE(Physics::Raycast(forward_, hit));
  EXPECT_EQ(hit.collider, &child);
  EXPECT_NEAR(hit.distance, 7.0f, kEps);
  ExpectNear(hit.point, {0, 0, 7});
}

// Casts skip boxes their bounding sphere says they cannot reach; that must never lose a hit.
// The tightest cases: rays aimed just inside the corners of turned, stretched boxes (where the
// box touches its sphere), from far, near and inside, with a largest distance just past the
// aimed point.
TEST_F(PhysicsTest, CornerGrazingRaysStillHitTurnedStretchedBoxes) {
  BoxCollider& box = Box("box", {3, -2, 40});
  box.SetCenter({0.5f, 0, -0.25f});
  box.SetSize({2, 0.1f, 7});
  Transform& t = box.GetTransform();
  int casts = 0;
  for (const Vector3 euler : {Vector3{0, 0, 0}, Vector3{0, 37, 0}, Vector3{12, 95, -40}}) {
    for (const Vector3 scale : {Vector3{1, 1, 1}, Vector3{3, 0.5f, 1}, Vector3{0.02f, 9, 2}}) {
      t.SetLocalEulerAngles(euler);
      t.SetLocalScale(scale);
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{(corner & 1 ? 0.4999f : -0.4999f) * 2, (corner & 2 ? 0.4999f : -0.4999f) * 0.1f,
                            (corner & 4 ? 0.4999f : -0.4999f) * 7};
        const Vector3 target = t.TransformPoint(Vector3{0.5f, 0, -0.25f} + local);
        for (const Vector3 from : {Vector3{-500, 300, -200}, Vector3{3.5f, 5, 36}, Vector3{40, -60, 41},
                                   Vector3{3, -2, 40.5f}}) {
          const float toTarget = (target - from).Length();
          RaycastHit hit;
          ++casts;
          EXPECT_TRUE(box.Raycast(Ray(from, target - from), hit, toTarget * 1.00001f))
              << "corner " << corner << " from (" << from.x << ", " << from.y << ", " << from.z << ")";
          EXPECT_LE(hit.distance, toTarget * 1.00001f);
        }
      }
    }
  }
  EXPECT_EQ(casts, 3 * 3 * 8 * 4);
}

// Short one-layer casts (a print machine's) pass over boxes far from their segment; one that
// ends just at a box's corner, from near or far, must still find it exactly as the box's own test.
TEST_F(PhysicsTest, ShortOneLayerCastsEndingAtABoxCornerFindItAsTheBoxDoes) {
  BoxCollider& box = Box("box", {3, -2, 40}, 7);
  box.SetCenter({0.5f, 0, -0.25f});
  box.SetSize({2, 0.1f, 7});
  Box("elsewhere", {-30, 5, 0}, 7);
  Transform& t = box.GetTransform();
  for (const Vector3 euler : {Vector3{0, 0, 0}, Vector3{12, 95, -40}}) {
    for (const Vector3 scale : {Vector3{1, 1, 1}, Vector3{0.02f, 9, 2}}) {
      t.SetLocalEulerAngles(euler);
      t.SetLocalScale(scale);
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{(corner & 1 ? 0.5f : -0.5f) * 2, (corner & 2 ? 0.5f : -0.5f) * 0.1f,
                            (corner & 4 ? 0.5f : -0.5f) * 7};
        const Vector3 target = t.TransformPoint(Vector3{0.5f, 0, -0.25f} + local);
        for (const Vector3 from : {Vector3{-500, 300, -200}, Vector3{3.5f, 5, 36}, Vector3{3, 1, 40}}) {
          const Ray ray(from, target - from);
          for (const float reach : {0.999999f, 1.0f, 1.000001f}) {
            const float maxDistance = (target - from).Length() * reach;
            RaycastHit own, cast;
            const bool hits = box.Raycast(ray, own, maxDistance);
            SCOPED_TRACE(::testing::Message() << "corner " << corner << ", reach " << reach);
            ASSERT_EQ(Physics::Raycast(ray, cast, maxDistance, kSheetMask), hits);
            if (hits) {
              EXPECT_EQ(cast.collider, &box);
              EXPECT_EQ(cast.distance, own.distance);
            }
          }
        }
      }
    }
  }
}

TEST_F(PhysicsTest, RayStartingInsideHitsAtDistanceZero) {
  BoxCollider& box = Box("box", Vector3::Zero());
  box.SetSize({2, 2, 2});
  Box("beyond", {0, 0, 5});
  const Ray ray({0.5f, 0, 0}, Vector3::Forward());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, &box);
  EXPECT_EQ(hit.distance, 0.0f);
  ExpectNear(hit.point, ray.origin);
  // No face was crossed on the way in, so the normal is the reverse of the ray's direction.
  ExpectNear(hit.normal, {0, 0, -1});
  // The origin is inside the box, yet without a direction there is no hit.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vector3::Zero()), hit)) << "a ray without direction";
}

TEST_F(PhysicsTest, InactiveObjectsDisabledAndDestroyedCollidersAreNeverHit) {
  BoxCollider& box = Box("box", {0, 0, 5});
  SceneObject& hiddenParent = SceneObject::Create("hidden");
  hiddenParent.SetActive(false);
  // Nearer than the other box (face at 2.5 against 4.5), so it would win the cast if it counted.
  Box("under hidden", {0, 0, 3}, 0, &hiddenParent.GetTransform());
  RaycastHit hit;
  // The collider is read after a successful cast alone; a miss ends the expression first. The
  // result also stays in the shared hit.
  auto hitsBox = [&] { return Physics::Raycast(forward_, hit) && hit.collider == &box; };
  EXPECT_TRUE(hitsBox()) << "a collider under an inactive parent is not there";
  // The count covers registered colliders, and one under an inactive parent is not registered.
  EXPECT_EQ(engine.Physics().ColliderCount(), 1u);

  box.GetSceneObject().SetActive(false);
  EXPECT_FALSE(Physics::Raycast(forward_, hit));
  box.GetSceneObject().SetActive(true);
  EXPECT_TRUE(hitsBox());
  box.SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(forward_, hit));
  box.SetEnabled(true);
  EXPECT_TRUE(hitsBox());

  Destroy(box.GetSceneObject());
  EXPECT_FALSE(Physics::Raycast(forward_, hit)) << "queued for destruction counts as gone";
  Step();
  EXPECT_EQ(engine.Physics().ColliderCount(), 0u);
  hiddenParent.SetActive(true);
  // Activating the parent registers the box beneath it, which becomes the one hit.
  EXPECT_TRUE(Physics::Raycast(forward_, hit));
  // From here hit.collider points at a destroyed object and must not be read until another cast
  // succeeds.
  DestroyImmediate(hit.collider->GetSceneObject());
  EXPECT_FALSE(Physics::Raycast(forward_, hit));
}

// A one-layer cast keeps each box's bounds between casts: every way a box can move, grow or
// change layer after a cast must show in the next one.
TEST_F(PhysicsTest, OneLayerCastsSeeEveryChangeSinceTheLastCast) {
  SceneObject& band = SceneObject::Create("band");
  BoxCollider& sheet = Box("sheet", {0, 0, 5}, 7, &band.GetTransform());
  BoxCollider& other = Box("other", {0, 0, 8}, 0);
  BoxCollider& twin = Box("twin", {0, 0, 5}, 7);  // as near as sheet, registered later
  // Off the ray at the first cast, so only bounds made again after it moves find it on the ray.
  SceneObject& holder = SceneObject::Create("holder");
  BoxCollider& stray = Box("stray", {3, 0, 1}, 7, &holder.GetTransform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(forward_, hit, Physics::kInfinity, kSheetMask));
  EXPECT_EQ(hit.collider, &sheet) << "a tie goes to the earliest registered";
  const auto expectHit = [&](const char* label, BoxCollider* expected, float distance) {
    SCOPED_TRACE(label);
    ASSERT_TRUE(Physics::Raycast(forward_, hit, Physics::kInfinity, kSheetMask));
    EXPECT_EQ(hit.collider, expected);
    EXPECT_NEAR(hit.distance, distance, kEps);
  };
  twin.GetTransform().SetLocalPosition({0, 0, 20});
  expectHit("twin moved away", &sheet, 4.5f);
  band.GetTransform().SetLocalPosition({0, 0, 20});
  expectHit("the parent carried sheet off", &twin, 19.5f);
  sheet.SetCenter({0, 0, -23});
  expectHit("sheet's box moved back within its object", &sheet, 1.5f);
  sheet.SetSize({1, 1, 5});
  expectHit("sheet's box grew round the ray's origin", &sheet, 0);
  sheet.GetSceneObject().SetLayer(0);
  other.GetSceneObject().SetLayer(7);
  expectHit("layers traded", &other, 7.5f);
  other.GetTransform().SetLocalScale({1, 1, 3});
  expectHit("other scaled", &other, 6.5f);
  other.GetTransform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  expectHit("other turned", &other, 7.5f);
  holder.GetTransform().SetLocalPosition({-3, 0, 0});
  expectHit("the parent carried stray onto the ray", &stray, 0.5f);
  stray.SetCenter({0, 3, 0});
  expectHit("stray's box moved off the ray within its object", &other, 7.5f);
  stray.GetTransform().SetLocalPosition({3, -3, 1});
  expectHit("stray itself moved back onto the ray", &stray, 0.5f);
  ASSERT_TRUE(Physics::Raycast(forward_, hit, Physics::kInfinity, Physics::kAllLayers));
  EXPECT_EQ(hit.collider, &sheet) << "every layer: sheet's box now holds the ray's origin";
}

// A one-layer cast passes over whole groups of neighbouring boxes that stood still and lie off its
// segment. Each change below comes after a cast that passed over the changed box's group, and the
// next cast where the box now stands must find it; at the end every box is found where it stands.
TEST_F(PhysicsTest, OneLayerCastsFindBoxesInGroupsEarlierCastsPassedOver) {
  SceneObject& carrier = SceneObject::Create("carrier");
  constexpr int g = static_cast<int>(PhysicsWorld::kGroupSize);
  std::vector<BoxCollider*> boxes;
  for (int i = 0; i < 2 * g + g / 2; ++i)  // two whole groups, the second under carrier, then a partial one
    boxes.push_back(&Box("sheet", {i * 3.0f, 0, 0}, 7, i >= g && i < 2 * g ? &carrier.GetTransform() : nullptr));
  const auto castAt = [&](Vector3 at) -> BoxCollider* {
    RaycastHit hit;
    return Physics::Raycast(Ray(at + Vector3{0, 5, 0}, Vector3{0, -1, 0}), hit, 10, kSheetMask) ? hit.collider
                                                                                                 : nullptr;
  };
  const auto at = [](const BoxCollider* box) { return box->GetTransform().Position() + box->Center(); };
  BoxCollider* added = nullptr;
  struct Case {
    const char* label;
    std::function<BoxCollider*()> change;  // returns the box that must now be found where it stands
  };
  const Case cases[] = {
      {"the middle of the first group moved",
       [&] {
         boxes[g / 2]->GetTransform().SetLocalPosition({500, 0, 0});
         return boxes[g / 2];
       }},
      {"the last box of the partial last group moved",
       [&] {
         boxes.back()->GetTransform().SetLocalPosition({510, 0, 0});
         return boxes.back();
       }},
      {"a parent carried a whole group",
       [&] {
         carrier.GetTransform().SetLocalPosition({0, 0, 300});
         return boxes[g + 4];
       }},
      {"a box moved within its object",
       [&] {
         boxes[3]->SetCenter({0, 0, -50});
         return boxes[3];
       }},
      {"a box moved after one before it left the list",
       [&] {
         DestroyImmediate(boxes[0]->GetSceneObject());
         boxes.erase(boxes.begin());
         boxes[2 * g + 2]->GetTransform().SetLocalPosition({520, 0, 0});
         return boxes[2 * g + 2];
       }},
      {"a box moved into another group once one before it left",
       [&] {
         boxes[g - 1]->GetTransform().SetLocalPosition({530, 0, 0});  // now the first group's last
         return boxes[g - 1];
       }},
      {"a box joined the last group",
       [&] {
         added = &Box("added", {540, 0, 0}, 7);
         return added;
       }},
      {"the box that joined moved",
       [&] {
         added->GetTransform().SetLocalPosition({550, 0, 0});
         return added;
       }},
      {"a box left the layer, came back and moved",
       [&] {
         boxes[g / 2 + 2]->GetSceneObject().SetLayer(0);
         EXPECT_EQ(castAt(at(boxes[g / 2 + 2])), nullptr);
         boxes[g / 2 + 2]->GetSceneObject().SetLayer(7);
         boxes[g / 2 + 2]->GetTransform().SetLocalPosition({560, 0, 0});
         return boxes[g / 2 + 2];
       }},
      {"a box moved twice between casts",
       [&] {
         boxes[g + 9]->GetTransform().SetPosition({570, 0, 0});
         boxes[g + 9]->GetTransform().SetPosition({580, 0, 0});
         return boxes[g + 9];
       }},
      {"a box whose bounds are no numbers is tested as its own test says, then found again",
       [&] {
         BoxCollider& lost = *boxes[5];
         lost.GetTransform().SetLocalPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
         RaycastHit own;
         const bool hits = lost.Raycast(Ray({-50, 5, 0}, {0, -1, 0}), own, 10);
         EXPECT_EQ(castAt({-50, 0, 0}), hits ? &lost : nullptr);
         lost.GetTransform().SetLocalPosition({590, 0, 0});
         return &lost;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(castAt({-50, 0, 0}), nullptr);  // clear of every box: every group passed over
    BoxCollider* moved = c.change();
    EXPECT_EQ(castAt(at(moved)), moved);
  }
  for (BoxCollider* box : boxes) EXPECT_EQ(castAt(at(box)), box) << "a box at x " << at(box).x;
  EXPECT_EQ(castAt(at(added)), added);
}

}  // namespace
}  // namespace engine::test
