/*
 * Exercises the framework's small helpers for vectors, colours, type names, lists, scene objects
 * and transforms. The plain tests work on values alone, while those on the scene fixture build
 * real parent and child objects under an engine. Random picks and pools are passed in as
 * parameters, so scripted fakes can stand in for them and record what they were asked. The
 * transform tests rest on one hand-computed parent and child pose, and the bounds test on boxes
 * with fixed corners.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "src/framework/Extentions.h"

namespace presswork {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Compares each component within 1e-5, for results that have gone through a rotation and so carry
// rounding errors that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ExtentionsTest, VectorHelpersMoveTheRightComponents) {
  const Vector3 v{1, 2, 3};
  EXPECT_EQ(Vector3Extentions::SetX(v, 9), Vector3(9, 2, 3));
  EXPECT_EQ(Vector3Extentions::SetY(v, 9), Vector3(1, 9, 3));
  EXPECT_EQ(Vector3Extentions::SetZ(v, 9), Vector3(1, 2, 9));
  EXPECT_EQ(Vector3Extentions::ZeroX(v), Vector3(0, 2, 3));
  EXPECT_EQ(Vector3Extentions::ZeroY(v), Vector3(1, 0, 3));
  EXPECT_EQ(Vector3Extentions::ZeroZ(v), Vector3(1, 2, 0));
  EXPECT_EQ(Vector3Extentions::GetVector2AsXY(v), Vector2(1, 2));
  EXPECT_EQ(Vector3Extentions::GetVector2AsXZ(v), Vector2(1, 3));

  const Vector2 w{4, 5};
  EXPECT_EQ(Vector2Extentions::GetVector3AsXY(w), Vector3(4, 5, 0));
  EXPECT_EQ(Vector2Extentions::GetVector3AsXZ(w), Vector3(4, 0, 5));

  EXPECT_EQ(ColorExtentions::SetAlpha(Color(0.1f, 0.2f, 0.3f, 1), 0.5f), Color(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST(ExtentionsTest, RangeIsInclusiveAtBothEndsInEitherOrder) {
  // A range is two unordered ends in one vector, so (5, 2) must behave as (2, 5), with 2 as its
  // minimum. Both ends count as inside.
  for (const Vector2 range : {Vector2(2, 5), Vector2(5, 2)}) {
    EXPECT_EQ(Vector2Extentions::GetMin(range), 2);
    EXPECT_EQ(Vector2Extentions::GetMax(range), 5);
    EXPECT_TRUE(Vector2Extentions::IsInBetween(range, 2));
    EXPECT_TRUE(Vector2Extentions::IsInBetween(range, 5));
    EXPECT_TRUE(Vector2Extentions::IsInBetween(range, 3.5f));
    EXPECT_FALSE(Vector2Extentions::IsInBetween(range, 1.999f));
    EXPECT_FALSE(Vector2Extentions::IsInBetween(range, 5.001f));
  }
}

TEST(ExtentionsTest, GetLastTypeTakesTheNameAfterTheLastScope) {
  // Either "." or "::" separates scopes and the later one wins, whichever kind it is: both
  // "a::b.C" and "a.b::C" give "C". A name without a separator comes back whole, and one that ends
  // in a separator gives an empty string.
  const struct {
    const char* full;
    const char* last;
  } cases[] = {
      {"Vantor.Systems.CurrencySystem", "CurrencySystem"},
      {"presswork::brimlow::TutorialSystem", "TutorialSystem"},
      {"a::b.C", "C"},
      {"a.b::C", "C"},
      {"WalletSystem", "WalletSystem"},
      {"Trailing.", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtentions::GetLastType(c.full), c.last) << c.full;
}

struct Sheet {
  int value = 0;
};

TEST(ExtentionsTest, CloneSharesElementsAndDeepCloneCopiesThem) {
  std::vector<std::shared_ptr<Sheet>> list{std::make_shared<Sheet>(Sheet{1}), nullptr,
                                           std::make_shared<Sheet>(Sheet{3})};
  const auto shallow = ListExtentions::Clone(list);
  const auto deep = ListExtentions::DeepClone(list);
  // Both copies exist by now. The write of 10 shows through the shallow copy, which points to the
  // same sheet, while the deep copy keeps 1. Shortening the source leaves both copies at three
  // elements.
  list[0]->value = 10;
  list.pop_back();

  ASSERT_EQ(shallow.size(), 3u);
  EXPECT_EQ(shallow[0], list[0]);
  EXPECT_EQ(shallow[0]->value, 10);

  ASSERT_EQ(deep.size(), 3u);
  EXPECT_NE(deep[0], list[0]);
  EXPECT_EQ(deep[0]->value, 1);
  // A null element is copied as null and keeps its place, so indexes still match the source.
  EXPECT_EQ(deep[1], nullptr);
  EXPECT_EQ(deep[2]->value, 3);

  // A unique_ptr cannot be shared or copied, so the deep clone has to build a new sheet for each
  // owner.
  std::vector<std::unique_ptr<Sheet>> owned;
  owned.push_back(std::make_unique<Sheet>(Sheet{7}));
  const auto ownedCopy = ListExtentions::DeepClone(owned);
  EXPECT_NE(ownedCopy[0].get(), owned[0].get());
  EXPECT_EQ(ownedCopy[0]->value, 7);
}

// This pool takes a pointer and the next one a reference; the despawn helper has to work with both
// signatures.
struct FakePool {
  void Release(Sheet* sheet) { released.push_back(sheet); }
  std::vector<Sheet*> released;
};

// Takes the object itself, as the pool of scene objects does.
struct FakeObjectPool {
  void Release(Sheet& sheet) { released.push_back(&sheet); }
  std::vector<Sheet*> released;
};

TEST(ExtentionsTest, DespawnCachedListReleasesEveryElementAndKeepsTheBuffer) {
  Sheet a, b, c;
  std::vector<Sheet*> cached{&a, &b, &c};
  // Read before the despawn, to show that the list is emptied without giving up its storage and
  // can be refilled without a new allocation.
  const auto capacity = cached.capacity();
  FakePool pool;
  ListExtentions::DespawnCachedList(cached, pool);
  EXPECT_EQ(pool.released, (std::vector<Sheet*>{&a, &b, &c}));
  EXPECT_TRUE(cached.empty());
  EXPECT_EQ(cached.capacity(), capacity);

  cached = {&c, &a};
  FakeObjectPool objectPool;
  ListExtentions::DespawnCachedList(cached, objectPool);
  EXPECT_EQ(objectPool.released, (std::vector<Sheet*>{&c, &a}));
  EXPECT_TRUE(cached.empty());
}

// Answers a scripted index and records the ranges it was asked for.
struct ScriptedRange {
  // Returned as it stands, with no check against the requested range, so a test must script an
  // index that is valid for its list.
  int answer = 0;
  std::vector<std::pair<int, int>> asked;
  int operator()(int min, int max) {
    asked.emplace_back(min, max);
    return answer;
  }
};

TEST(ExtentionsTest, GetRandomDrawsOverTheWholeList) {
  std::vector<std::string> list{"a", "b", "c", "d"};
  ScriptedRange range;
  range.answer = 2;
  // A start value that no pick could produce, so the check below proves that the index was
  // written.
  int index = -7;
  EXPECT_EQ(*ListExtentions::GetRandom(list, index, range), "c");
  EXPECT_EQ(index, 2);
  // The upper bound is exclusive: four elements ask for 0 to 4 and allow indexes 0 to 3.
  EXPECT_EQ(range.asked, (std::vector<std::pair<int, int>>{{0, 4}}));

  // One element: always that one, whatever the generator does.
  const std::vector<std::string> single{"only"};
  std::mt19937 generator(12345);
  // The standard distribution includes both ends, while the helper's upper bound is exclusive,
  // hence max - 1. For one element the request 0 to 1 becomes 0 to 0. The fixed seed makes the run
  // repeatable.
  const auto random = [&](int min, int max) { return std::uniform_int_distribution<int>(min, max - 1)(generator); };
  for (int i = 0; i < 20; ++i) EXPECT_EQ(*ListExtentions::GetRandom(single, random), "only");
}

TEST(ExtentionsTest, GetRandomSkipsExcludedIndexesAndCountsWithinTheRest) {
  std::vector<std::string> list{"a", "b", "c", "d"};
  ScriptedRange range;
  range.answer = 1;
  int index = -7;
  // Without indexes 0 and 2 the candidates are "b" and "d", so the draw is over 0 to 2 and an
  // answer of 1 picks "d". The index handed back counts within the candidates and must not be used
  // on the full list, where 1 is "b".
  EXPECT_EQ(*ListExtentions::GetRandom(list, {0, 2}, index, range), "d");
  EXPECT_EQ(index, 1);  // "d" is second among the remaining "b", "d"
  EXPECT_EQ(range.asked, (std::vector<std::pair<int, int>>{{0, 2}}));

  range.answer = 0;
  // Excluded indexes outside the list take nothing away: of 1, 99 and -1 just the first exists, so
  // three candidates remain and the draw is over 0 to 3.
  EXPECT_EQ(*ListExtentions::GetRandom(list, {1, 99, -1}, range), "a");
  EXPECT_EQ(range.asked.back(), (std::pair<int, int>{0, 3}));
}

TEST(ExtentionsTest, GetRandomOnNothingAnswersNullWithoutDrawing) {
  std::vector<int> empty;
  std::vector<int> list{5, 6};
  ScriptedRange range;
  int index = 3;
  // An empty list and a list with everything excluded end the same way: null, index -1 and no
  // draw, since a generator has no valid answer for an empty range. Callers must test the pointer
  // before using it.
  EXPECT_EQ(ListExtentions::GetRandom(empty, index, range), nullptr);
  EXPECT_EQ(index, -1);
  index = 3;
  EXPECT_EQ(ListExtentions::GetRandom(list, {0, 1}, index, range), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(range.asked.empty());
}

class ExtentionsSceneTest : public engine::test::EngineTest {};

TEST_F(ExtentionsSceneTest, ShowAndHideSwitchTheObjectAndItsChildren) {
  auto& parent = engine::SceneObject::Create("parent");
  auto& child = engine::SceneObject::Create("child", &parent.GetTransform());
  SceneObjectExtentions::Hide(parent);
  EXPECT_FALSE(parent.ActiveSelf());
  // The child goes inactive through its parent, so it is checked in the hierarchy and not by its
  // own flag.
  EXPECT_FALSE(child.ActiveInHierarchy());
  SceneObjectExtentions::Show(parent);
  EXPECT_TRUE(parent.ActiveSelf());
  EXPECT_TRUE(child.ActiveInHierarchy());
}

TEST_F(ExtentionsSceneTest, TransformRecordsPickWorldOrLocalValues) {
  auto& parent = engine::SceneObject::Create("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  parent.GetTransform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  auto& child = engine::SceneObject::Create("child", &parent.GetTransform());
  engine::Transform& t = child.GetTransform();
  t.SetLocalPosition({0, 0, 1});
  t.SetLocalRotation(Quaternion::Identity());
  t.SetLocalScale({3, 1, 1});

  // Parent turned 90 degrees about up: the child's local forward offset of 1 (times scale 2)
  // points along world right.
  const Vector3 worldPosition{12, 0, 0};
  const Vector3 worldForward{1, 0, 0};

  const TransformData world = TransformExtentions::GetTransformData(t);
  ExpectNear(world.Position(), worldPosition);
  EXPECT_EQ(world.Rotation(), parent.GetTransform().Rotation());
  // The plain world record mixes spaces: position and rotation are world values, but the scale is
  // still the child's local one. The parent's factor of 2 shows up in the lossy variant alone, as
  // (6, 2, 2).
  EXPECT_EQ(world.Scale(), Vector3(3, 1, 1));

  const TransformData local = TransformExtentions::GetLocalTransformData(t);
  EXPECT_EQ(local, TransformData(Vector3(0, 0, 1), Quaternion::Identity(), Vector3(3, 1, 1)));

  const TransformData lossy = TransformExtentions::GetTransformDataWithLossyScale(t);
  ExpectNear(lossy.Position(), worldPosition);
  ExpectNear(lossy.Scale(), {6, 2, 2});

  const auto withRay = TransformExtentions::GetTransformDataWithDirection(t);
  EXPECT_EQ(withRay.TransformData(), world);
  EXPECT_EQ(withRay.Ray().origin, world.Position());
  ExpectNear(withRay.Ray().direction, worldForward);

  // The local record's ray starts at its local position but still runs along world forward.
  const auto localRay = TransformExtentions::GetLocalTransformDataWithDirection(t);
  EXPECT_EQ(localRay.Ray().origin, Vector3(0, 0, 1));
  ExpectNear(localRay.Ray().direction, worldForward);
  EXPECT_EQ(TransformExtentions::GetTransformDataWithDirectionAndLossyScale(t).TransformData(), lossy);

  const auto directions = TransformExtentions::GetTransformDataWithDirectionsAndLossyScale(t);
  EXPECT_EQ(directions.TransformData(), lossy);
  ExpectNear(directions.Up(), {0, 1, 0});
  // The quarter turn that takes forward to +x takes right to -z and leaves up alone.
  ExpectNear(directions.Right(), {0, 0, -1});
  ExpectNear(directions.Forward(), worldForward);
  EXPECT_EQ(TransformExtentions::GetLocalTransformDataWithDirections(t).TransformData(), local);
  EXPECT_EQ(TransformExtentions::GetTransformDataWithDirections(t).TransformData(), world);
}

// Stand-ins for the renderer, its box and a particle effect.
struct FakeBounds {
  // Stores corners instead of centre and size: centre (12, 1, 0) with size 2 on each axis spans
  // (11, 0, -1) to (13, 2, 1).
  FakeBounds(Vector3 centre, Vector3 size) : min(centre - size * 0.5f), max(centre + size * 0.5f) {}
  void Encapsulate(const FakeBounds& o) {
    min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
    max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
  }
  Vector3 min, max;
};

class FakeRenderer : public engine::Component {
 public:
  // The box is fixed in world space and ignores the object's transform, so the expected bounds
  // depend on these numbers and the root's position.
  FakeRenderer(Vector3 centre, Vector3 size) : box(centre, size) {}
  FakeBounds Bounds() const { return box; }
  FakeBounds box;
};

// An empty marker. A renderer on an object that also has this component is left out of the bounds.
class FakeParticles : public engine::Component {};

TEST_F(ExtentionsSceneTest, MaxBoundsGrowsFromThePositionOverRenderersBelow) {
  auto& root = engine::SceneObject::Create("root");
  root.GetTransform().SetPosition({10, 0, 0});
  auto& body = engine::SceneObject::Create("body", &root.GetTransform());
  body.AddComponent<FakeRenderer>(Vector3(12, 1, 0), Vector3(2, 2, 2));
  auto& spark = engine::SceneObject::Create("spark", &root.GetTransform());
  // If this box counted, the upper x would be 100.5 instead of 13, in both calls below.
  spark.AddComponent<FakeRenderer>(Vector3(100, 0, 0), Vector3(1, 1, 1));
  spark.AddComponent<FakeParticles>();
  auto& hidden = engine::SceneObject::Create("hidden", &body.GetTransform());
  hidden.AddComponent<FakeRenderer>(Vector3(0, -5, 0), Vector3(0, 0, 0));
  hidden.SetActive(false);

  // The box starts as a point at the root, (10, 0, 0), and grows over the body's box, which begins
  // at x 11. That is why the lower x is 10.
  const auto active = TransformExtentions::GetMaxBounds<FakeRenderer, FakeParticles>(root.GetTransform(), false);
  EXPECT_EQ(active.min, Vector3(10, 0, -1));  // the start box at the root's position counts
  EXPECT_EQ(active.max, Vector3(13, 2, 1));

  // With inactive objects included, the hidden point at (0, -5, 0) pulls the lower corner to x 0
  // and y -5. It sits two levels below the root, so the search goes deeper than direct children.
  const auto all = TransformExtentions::GetMaxBounds<FakeRenderer, FakeParticles>(root.GetTransform(), true);
  EXPECT_EQ(all.min, Vector3(0, -5, -1));
  EXPECT_EQ(all.max, Vector3(13, 2, 1));
}

}  // namespace
}  // namespace presswork
