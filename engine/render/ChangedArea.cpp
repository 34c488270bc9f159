/*
 * Reduces what a frame altered to a few pixel rectangles, or to a flag meaning the whole screen.
 * World shapes become points, are projected to pixels and end in AddPixels, which rounds and
 * clamps before Include merges. Nothing here clears all_ once it is set, so later additions return
 * early. HashBytes and SortParts separately serve the comparison of keyed part lists.
 */
#include "engine/render/ChangedArea.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// One pixel more on every side covers rounding and antialiased edges.
constexpr float kMargin = 1;

float AreaOf(float x0, float y0, float x1, float y1) { return (x1 - x0) * (y1 - y0); }
}  // namespace

void ChangedArea::Include(Box b) {
  if (!(b.x0 <= b.x1) || !(b.y0 <= b.y1)) {
    all_ = true;  // NaN or inverted: nothing to trust
    return;
  }
  // Merged into a rectangle it touches, then the merged one into any it now touches; past the
  // most rectangles, into the one that grows least.
  for (;;) {
    // Each pass either stores b and returns or absorbs one stored rectangle, so count_ falls and
    // the loop ends. Stored rectangles therefore never touch, which lets Share add their areas.
    int into = -1;
    for (int i = 0; i < count_ && into < 0; ++i) {
      const Box& o = boxes_[static_cast<size_t>(i)];
      if (b.x0 <= o.x1 && o.x0 <= b.x1 && b.y0 <= o.y1 && o.y0 <= b.y1) into = i;
    }
    if (into < 0 && count_ < kMostRects) {
      boxes_[static_cast<size_t>(count_++)] = b;
      return;
    }
    if (into < 0) {
      float least = 0;
      for (int i = 0; i < count_; ++i) {
        const Box& o = boxes_[static_cast<size_t>(i)];
        // Growth is the area a merge adds to the stored rectangle: two 10 by 10 boxes side by side
        // with a 10 pixel gap join into 300, so 200.
        const float growth = AreaOf(std::min(o.x0, b.x0), std::min(o.y0, b.y0), std::max(o.x1, b.x1), std::max(o.y1, b.y1)) -
                             AreaOf(o.x0, o.y0, o.x1, o.y1);
        if (into < 0 || growth < least) into = i, least = growth;
      }
    }
    // Copied first because the last rectangle then overwrites this slot.
    const Box o = boxes_[static_cast<size_t>(into)];
    boxes_[static_cast<size_t>(into)] = boxes_[static_cast<size_t>(--count_)];
    b = {std::min(o.x0, b.x0), std::min(o.y0, b.y0), std::max(o.x1, b.x1), std::max(o.y1, b.y1)};
  }
}

void ChangedArea::AddPixels(float x0, float y0, float x1, float y1) {
  if (all_) return;
  // What changes off the screen changes nothing on it.
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  if (x1 < -kMargin || y1 < -kMargin || x0 > w + kMargin || y0 > h + kMargin) return;
  // An x range of 10.2 to 20.5 becomes 9 to 22. A NaN has to be the first argument of std::max and
  // std::min, which then return it, so that Include sees it and gives up on bounds.
  Include({std::max(std::floor(x0) - kMargin, 0.0f), std::max(std::floor(y0) - kMargin, 0.0f),
           std::min(std::ceil(x1) + kMargin, w), std::min(std::ceil(y1) + kMargin, h)});
}

void ChangedArea::AddWorld(const float viewProj[16], Vector3 center, float radius) {
  // The cube around the sphere holds its whole projection.
  AddCorners(viewProj, center, {radius, 0, 0}, {0, radius, 0}, {0, 0, radius});
}

void ChangedArea::AddWorldBox(const float viewProj[16], Vector3 center, Quaternion rotation, Vector3 half) {
  AddCorners(viewProj, center, rotation * Vector3{half.x, 0, 0}, rotation * Vector3{0, half.y, 0},
             rotation * Vector3{0, 0, half.z});
}

void ChangedArea::AddCorners(const float viewProj[16], Vector3 center, Vector3 a, Vector3 b, Vector3 c) {
  Vector3 corners[8];
  // Bits of i pick the signs: i = 5 gives center + a - b + c.
  for (int i = 0; i < 8; ++i) corners[i] = center + ((i & 1) ? a : -a) + ((i & 2) ? b : -b) + ((i & 4) ? c : -c);
  AddWorldPoints(viewProj, corners, 8);
}

void ChangedArea::AddWorldPoints(const float m[16], const Vector3* points, int count) {
  if (all_ || count <= 0) return;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < count; ++i) {
    const Vector3 p = points[i];
    const float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (!(cw > 1e-4f)) {
      all_ = true;  // reaches behind the eye: its projection is unbounded
      return;
    }
    const float px = (cx / cw * 0.5f + 0.5f) * static_cast<float>(width_);
    const float py = (cy / cw * 0.5f + 0.5f) * static_cast<float>(height_);
    // The first point seeds the limits; starting from the zeros would stretch the rectangle to the
    // screen's corner.
    x0 = i == 0 ? px : std::min(x0, px), x1 = i == 0 ? px : std::max(x1, px);
    y0 = i == 0 ? py : std::min(y0, py), y1 = i == 0 ? py : std::max(y1, py);
  }
  AddPixels(x0, y0, x1, y1);
}

ChangedArea::PixelRect ChangedArea::RectAt(int i) const {
  if (all_ || i < 0 || i >= count_) return {0, 0, width_, height_};
  const Box& b = boxes_[static_cast<size_t>(i)];
  const int x = static_cast<int>(b.x0), y = static_cast<int>(b.y0);
  return {x, y, std::max(static_cast<int>(b.x1) - x, 0), std::max(static_cast<int>(b.y1) - y, 0)};
}

float ChangedArea::Share() const {
  if (all_ || width_ <= 0 || height_ <= 0) return 1;
  float covered = 0;
  for (int i = 0; i < count_; ++i) {
    const PixelRect r = RectAt(i);
    covered += static_cast<float>(r.width) * static_cast<float>(r.height);
  }
  return covered / (static_cast<float>(width_) * static_cast<float>(height_));
}

// Xor then multiply per byte, as in FNV-1a. Passing an earlier result as h chains several blocks
// into one hash; size 0 returns h unchanged.
uint64_t HashBytes(const void* data, size_t size, uint64_t h) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  return h;
}

// Equal keys land in no fixed order, so with duplicates DiffParts reports the right number of
// parts but not a predictable index.
void SortParts(std::vector<KeyedPart>& parts) {
  std::sort(parts.begin(), parts.end(), [](const KeyedPart& a, const KeyedPart& b) { return a.key < b.key; });
}

}  // namespace engine
