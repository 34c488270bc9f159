#pragma once
// The part of the screen a frame changed, in framebuffer pixels (origin bottom-left), gathered
// from what moved, appeared or went: a renderer that keeps the last frame redraws only this
// part. It is held as a few rectangles (a pulsing hand and a running belt far from it stay two
// small ones); anything whose place cannot be bounded (behind the camera) makes the whole screen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class ChangedArea {
 public:
  static constexpr int kMostRects = 4;
  struct PixelRect {
    int x, y, width, height;
  };

  ChangedArea(int width, int height) : width_(width), height_(height) {}

  // A rectangle of pixels; off the screen it changes nothing.
  void AddPixels(float x0, float y0, float x1, float y1);
  // A point of the world through a column-major view-projection matrix, widened by radius
  // (world units, all sides): the bounding sphere of a moved part.
  void AddWorld(const float viewProj[16], Vector3 center, float radius);
  // The screen rectangle holding these points of the world (a quad's corners).
  void AddWorldPoints(const float viewProj[16], const Vector3* points, int count);
  // A box of the world: its centre, rotation and half extents along its own axes.
  void AddWorldBox(const float viewProj[16], Vector3 center, Quaternion rotation, Vector3 half);
  void AddAll() { all_ = true; }

  bool Empty() const { return !all_ && count_ == 0; }
  bool All() const { return all_; }
  // The rectangles to redraw (grown by a pixel against rounding, clamped to the screen, apart
  // from one another); the whole screen when All().
  int RectCount() const { return all_ ? 1 : count_; }
  PixelRect RectAt(int i) const;
  // The share of the screen it covers, 0 to 1.
  float Share() const;

 private:
  struct Box {
    float x0, y0, x1, y1;
  };
  void Include(Box box);
  // The eight corners center +- a +- b +- c.
  void AddCorners(const float viewProj[16], Vector3 center, Vector3 a, Vector3 b, Vector3 c);

  int width_, height_;
  bool all_ = false;
  int count_ = 0;
  std::array<Box, kMostRects> boxes_{};
};

// What went and what came between two frames' lists of parts, each part known by a 64-bit key
// (a hash of all it draws with): parts that only moved up or down the list (something before
// them appeared or went) are not changes.
struct KeyedPart {
  uint64_t key;
  uint32_t index;
};
uint64_t HashBytes(const void* data, size_t size, uint64_t seed);
void SortParts(std::vector<KeyedPart>& parts);
// Sorts both lists, then calls gone(index in last) and came(index in now) for the parts of one
// list that the other lacks.
template <class Gone, class Came>
void DiffParts(std::vector<KeyedPart>& last, std::vector<KeyedPart>& now, Gone gone, Came came) {
  SortParts(last);
  SortParts(now);
  size_t i = 0, j = 0;
  while (i < last.size() || j < now.size()) {
    if (j == now.size() || (i < last.size() && last[i].key < now[j].key)) {
      gone(last[i++].index);
    } else if (i == last.size() || now[j].key < last[i].key) {
      came(now[j++].index);
    } else {
      ++i, ++j;
    }
  }
}

}  // namespace engine
