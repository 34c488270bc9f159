#include <algorithm>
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
  std::snprintf(text, sizeof text, "%08x %08x %08x", __builtin_bit_cast(uint32_t, v.x), __builtin_bit_cast(uint32_t, v.y),
                __builtin_bit_cast(uint32_t, v.z));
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

// The world pose the long way: every local matrix built from its turned axes and multiplied out.
struct FullPose {
  float m[9];
  Vector3 position;
  Quaternion rotation;
  Vector3 lossyScale;
};
FullPose FullWorld(const Transform& t) {
  const Quaternion q = t.LocalRotation();
  const Vector3 s = t.LocalScale();
  const Vector3 x = q * Vector3{s.x, 0, 0};
  const Vector3 y = q * Vector3{0, s.y, 0};
  const Vector3 z = q * Vector3{0, 0, s.z};
  const float local[9] = {x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
  FullPose w;
  if (!t.Parent()) {
    std::copy(local, local + 9, w.m);
    w.position = t.LocalPosition();
    w.rotation = q;
    w.lossyScale = s;
    return w;
  }
  const FullPose p = FullWorld(*t.Parent());
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      w.m[r * 3 + c] = p.m[r * 3] * local[c] + p.m[r * 3 + 1] * local[3 + c] + p.m[r * 3 + 2] * local[6 + c];
  const Vector3 l = t.LocalPosition();
  w.position = {p.m[0] * l.x + p.m[1] * l.y + p.m[2] * l.z + p.position.x,
                p.m[3] * l.x + p.m[4] * l.y + p.m[5] * l.z + p.position.y,
                p.m[6] * l.x + p.m[7] * l.y + p.m[8] * l.z + p.position.z};
  w.rotation = p.rotation * q;
  w.lossyScale = Scale(p.lossyScale, s);
  return w;
}

// Zeros of both signs too: the sign of a zero in the matrix shows where nothing else is added.
constexpr Vector3 kProbes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-0.0f, 2, -3}, {0, 0, 0}, {-0.0f, -0.0f, -0.0f}};

std::string PoseBits(const Transform& t) {
  std::string bits = Bits(t.Position()) + " | " + Bits(t.LossyScale()) + " |";
  const Quaternion q = t.Rotation();
  for (float v : {q.x, q.y, q.z, q.w}) bits += " " + std::to_string(__builtin_bit_cast(uint32_t, v));
  for (const Vector3& p : kProbes)
    bits += " | " + Bits(t.TransformPoint(p));
  return bits;
}
std::string FullPoseBits(const Transform& t) {
  const FullPose w = FullWorld(t);
  std::string bits = Bits(w.position) + " | " + Bits(w.lossyScale) + " |";
  for (float v : {w.rotation.x, w.rotation.y, w.rotation.z, w.rotation.w}) bits += " " + std::to_string(__builtin_bit_cast(uint32_t, v));
  for (const Vector3& p : kProbes)
    bits += " | " + Bits({w.m[0] * p.x + w.m[1] * p.y + w.m[2] * p.z + w.position.x,
                          w.m[3] * p.x + w.m[4] * p.y + w.m[5] * p.z + w.position.y,
                          w.m[6] * p.x + w.m[7] * p.y + w.m[8] * p.z + w.position.z});
  return bits;
}

// The plain links copy their parent's matrix instead of multiplying it out; the pose kept for a
// link must also follow every change above it after it was read.
TEST_F(TransformTest, WorldPoseIsTheFullProductToTheBitAndFollowsEveryChange) {
  struct Change {
    const char* what;
    void (*apply)(Transform&);
  };
  const Change changes[] = {
      {"none", [](Transform&) {}},
      {"moved", [](Transform& t) { t.SetLocalPosition({0.5f, -1, 2}); }},
      {"turned", [](Transform& t) { t.SetLocalRotation(Quaternion::Euler({0, 90, 0})); }},
      {"turned by -0", [](Transform& t) { t.SetLocalRotation({-0.0f, -0.0f, -0.0f, 1}); }},
      {"turned back", [](Transform& t) { t.SetLocalRotation(Quaternion::Identity()); }},
      {"mirrored", [](Transform& t) { t.SetLocalScale({-1, 1, 1}); }},
      {"flattened", [](Transform& t) { t.SetLocalScale({1, 0, 1}); }},
      {"blown up", [](Transform& t) { t.SetLocalScale({std::numeric_limits<float>::infinity(), 1, 1}); }},
      {"scaled back", [](Transform& t) { t.SetLocalScale(Vector3::One()); }},
      {"set in the world", [](Transform& t) { t.SetPosition({3, 2, 1}); }},
      {"turned in the world", [](Transform& t) { t.SetRotation(Quaternion::Euler({30, 0, 0})); }},
  };
  for (const Change& first : changes) {
    // A chain of plain links with a changed one at the top, the middle or the bottom.
    for (int at = 0; at < 3; ++at) {
      Transform* links[3] = {};
      for (int i = 0; i < 3; ++i) {
        links[i] = &SceneObject::Create("link").GetTransform();
        links[i]->SetParent(i ? links[i - 1] : nullptr, false);
        links[i]->SetLocalPosition({static_cast<float>(i), 0, -0.0f});
      }
      first.apply(*links[at]);
      for (Transform* t : links) ASSERT_EQ(PoseBits(*t), FullPoseBits(*t)) << first.what << " at " << at;
      for (const Change& then : changes) {
        then.apply(*links[2 - at]);
        for (Transform* t : links)
          ASSERT_EQ(PoseBits(*t), FullPoseBits(*t)) << first.what << " at " << at << ", then " << then.what;
      }
    }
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
