#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"

namespace engine::test {
namespace {

// A point into a transform's space the long way: every step turns and divides in full.
Vector3 FullInverse(const Transform& t, Vector3 world) {
  const Vector3 inParent = t.Parent() ? FullInverse(*t.Parent(), world) : world;
  const Vector3 r = t.LocalRotation().Inverse() * (inParent - t.LocalPosition());
  auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  const Vector3 s = t.LocalScale();
  return {safeDiv(r.x, s.x), safeDiv(r.y, s.y), safeDiv(r.z, s.z)};
}

std::string Bits(Vector3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "%08x %08x %08x", std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                std::bit_cast<uint32_t>(v.z));
  return text;
}

using TransformTest = EngineTest;

// The unturned, unscaled steps are passed over; that may never change a bit of the answer, the
// sign of a zero included, whatever the chain and the point.
TEST_F(TransformTest, InverseTransformPointIsTheFullStepToTheBit) {
  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Pose>> chains = {
      {{{0, 0, 0}, {}, {1, 1, 1}}},
      {{{0, 0, 0}, {}, {1, 1, 1}}, {{0, 0, 0}, {}, {1, 1, 1}}, {{1.5f, 0, -2}, {}, {1, 1, 1}}},
      {{{0, 0, 0}, {-0.0f, -0.0f, -0.0f, 1}, {1, 1, 1}}, {{3, 0, 0}, {}, {1, 1, 1}}},
      {{{2, 1, 0}, Quaternion::Euler({0, 90, 0}), {1, 1, 1}}, {{0, 0, 1}, {}, {1, 1, 1}}},
      {{{0, 0, 0}, {}, {2, 1, 0.5f}}, {{0.25f, 0, 0}, {}, {1, 1, 1}}},
      {{{0, 0, 0}, {}, {1, 0, -1}}, {{0, 0, 0}, Quaternion::Euler({10, 20, 30}), {1, 1, 1}}},
  };
  std::vector<Vector3> points;
  const float coordinates[] = {0.0f, -0.0f, 1.0f, -3.25f};
  for (float x : coordinates)
    for (float y : coordinates)
      for (float z : coordinates) points.push_back({x, y, z});
  points.push_back({inf, 1, 2});
  points.push_back({1, -inf, 0});
  points.push_back({std::numeric_limits<float>::quiet_NaN(), 1, 1});
  points.push_back({1e-40f, -1e-40f, 1});  // subnormal

  for (size_t c = 0; c < chains.size(); ++c) {
    Transform* parent = nullptr;
    for (const Pose& pose : chains[c]) {
      Transform& t = SceneObject::Create("link").GetTransform();
      t.SetParent(parent, false);
      t.SetLocalPosition(pose.position);
      t.SetLocalRotation(pose.rotation);
      t.SetLocalScale(pose.scale);
      parent = &t;
    }
    for (const Vector3& p : points)
      EXPECT_EQ(Bits(parent->InverseTransformPoint(p)), Bits(FullInverse(*parent, p)))
          << "chain " << c << ", point " << Bits(p);
  }
}

// A chain deeper than the steps gathered at once still answers every step of it.
TEST_F(TransformTest, InverseTransformPointWalksAVeryDeepChain) {
  Transform* parent = nullptr;
  for (int i = 0; i < 40; ++i) {
    Transform& t = SceneObject::Create("link").GetTransform();
    t.SetParent(parent, false);
    t.SetLocalPosition({1, 0.5f, -0.25f});
    if (i % 7 == 3) t.SetLocalRotation(Quaternion::Euler({0, 15, 0}));
    parent = &t;
  }
  const Vector3 p{3, 2, 1};
  EXPECT_EQ(Bits(parent->InverseTransformPoint(p)), Bits(FullInverse(*parent, p)));
  const Vector3 back = parent->TransformPoint(parent->InverseTransformPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-3f);
  EXPECT_NEAR(back.z, p.z, 1e-3f);
}

}  // namespace
}  // namespace engine::test
