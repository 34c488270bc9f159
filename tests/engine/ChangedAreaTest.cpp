// What a renderer that keeps its last frame draws again: every change on the screen must lie
// within the area, and changes far apart must not make the area the whole screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/render/ChangedArea.h"

namespace engine::test {
namespace {

// x and y from -1..1 to the screen, depth into w: a plain perspective divide by z.
constexpr float kPerspective[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};

bool Holds(const ChangedArea& area, int px, int py) {
  for (int i = 0; i < area.RectCount(); ++i) {
    const ChangedArea::PixelRect r = area.RectAt(i);
    if (px >= r.x && px < r.x + r.width && py >= r.y && py < r.y + r.height) return true;
  }
  return false;
}

TEST(ChangedAreaTest, KeepsFarApartChangesApartAndDropsWhatIsOffTheScreen) {
  ChangedArea area(100, 200);
  EXPECT_TRUE(area.Empty());
  area.AddPixels(10, 10, 20, 20);
  area.AddPixels(60, 150, 70, 160);
  area.AddPixels(300, 10, 320, 20);  // right of the screen
  area.AddPixels(-50, -50, -5, -5);  // below and left
  ASSERT_FALSE(area.All());
  EXPECT_EQ(area.RectCount(), 2);
  EXPECT_TRUE(Holds(area, 10, 10) && Holds(area, 20, 20) && Holds(area, 65, 155));
  EXPECT_FALSE(Holds(area, 40, 80));
  EXPECT_LT(area.Share(), 0.02f);

  area.AddPixels(15, 15, 62, 152);  // touches both: one rectangle holds them all
  EXPECT_EQ(area.RectCount(), 1);
  EXPECT_TRUE(Holds(area, 40, 80));
  for (int i = 0; i < 10; ++i) area.AddPixels(90.0f, 10.0f * static_cast<float>(i) + 100, 95, 10.0f * static_cast<float>(i) + 101);
  EXPECT_LE(area.RectCount(), ChangedArea::kMostRects);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(Holds(area, 92, 10 * i + 100)) << i << ": merged, never lost";
}

TEST(ChangedAreaTest, WorldPartsAreBoundedWholeOrMakeTheWholeScreen) {
  struct Case {
    const char* label;
    Vector3 center;
    float radius;
    bool all;
  };
  const Case cases[] = {
      {"in front, in the middle", {0, 0, 5}, 0.5f, false},
      {"reaching behind the eye", {0, 0, 0.2f}, 0.5f, true},
      {"behind the eye", {0, 0, -5}, 0.5f, true},
      {"far off to the side", {50, 0, 5}, 0.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ChangedArea area(200, 200);
    area.AddWorld(kPerspective, c.center, c.radius);
    EXPECT_EQ(area.All(), c.all);
  }
  ChangedArea area(200, 200);
  area.AddWorld(kPerspective, {0, 0, 5}, 0.5f);  // x and y within +-0.5 / 4.5 of the centre
  EXPECT_TRUE(Holds(area, 100, 100) && Holds(area, 110, 110) && Holds(area, 90, 90));
  EXPECT_FALSE(Holds(area, 130, 100));
  // A flat, turned sheet: its own box, not a sphere around it.
  ChangedArea flat(200, 200);
  flat.AddWorldBox(kPerspective, {0, 0, 5}, Quaternion::Euler({0, 0, 90}), {1, 0.01f, 0.01f});
  EXPECT_TRUE(Holds(flat, 100, 79) && Holds(flat, 100, 121));
  EXPECT_FALSE(Holds(flat, 79, 100)) << "turned upright, it is narrow across";
  ChangedArea broken(200, 200);
  broken.AddPixels(0, 0, std::numeric_limits<float>::quiet_NaN(), 1);
  EXPECT_TRUE(broken.All());
}

TEST(ChangedAreaTest, PartsThatOnlyMovedInTheListAreNoChange) {
  const auto keyed = [](std::vector<uint64_t> keys) {
    std::vector<KeyedPart> parts;
    for (uint32_t i = 0; i < keys.size(); ++i) parts.push_back({keys[i], i});
    return parts;
  };
  auto last = keyed({1, 2, 3, 4});
  auto now = keyed({9, 1, 2, 4, 4});  // 9 came first, 3 went, a second 4 came
  std::vector<uint32_t> gone, came;
  DiffParts(
      last, now, [&](uint32_t i) { gone.push_back(i); }, [&](uint32_t i) { came.push_back(i); });
  EXPECT_EQ(gone, (std::vector<uint32_t>{2}));
  std::sort(came.begin(), came.end());
  ASSERT_EQ(came.size(), 2u);
  EXPECT_EQ(came[0], 0u);
  EXPECT_TRUE(came[1] == 3u || came[1] == 4u);
  EXPECT_NE(HashBytes("ab", 2, 1), HashBytes("ba", 2, 1));
}

}  // namespace
}  // namespace engine::test
