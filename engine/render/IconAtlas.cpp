/*
 * Computes icons from geometry: Sample tests one point against layered shapes and returns a flat
 * colour or nothing. PaintIcon asks it for a grid of points in each pixel and averages the hits,
 * which turns hard shape edges into partial alpha, and Paint repeats that for each cell of the
 * sheet. Shapes live in a square with y up while pixel rows run downward, so PaintIcon flips y.
 * IndexOfName stands apart from painting and yields the numbers Sample switches on. No state is
 * kept between calls.
 */
#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The zero defaults mean transparent, which is what Sample returns when no layer covers the point.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// The radius is squared, so a negative one would act like its positive. Holes that shrink by grow
// must therefore keep a radius above zero.
bool Circle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
// Centred on the origin, so callers shift x and y instead. qx and qy measure how far the point
// lies into a corner zone and are zero along the flat sides. With half sizes 0.92 and 0.58 and
// radius 0.12, the point (0.9, 0.56) gives 0.1 and 0.1; 0.02 exceeds 0.0144, so it is outside.
bool RoundBox(float x, float y, float hw, float hh, float radius) {
  const float qx = std::max(std::fabs(x) - (hw - radius), 0.0f), qy = std::max(std::fabs(y) - (hh - radius), 0.0f);
  return std::fabs(x) <= hw && std::fabs(y) <= hh && qx * qx + qy * qy <= radius * radius;
}
bool Box(float x, float y, float cx, float cy, float hw, float hh) { return std::fabs(x - cx) <= hw && std::fabs(y - cy) <= hh; }
// Inside a convex or concave polygon (even-odd rule); corners in order.
template <size_t N>
bool Polygon(float x, float y, const float (&corners)[N][2]) {
  bool inside = false;
  // j trails i and starts at the last corner, so the closing edge is tested too.
  for (size_t i = 0, j = N - 1; i < N; j = i++) {
    const float xi = corners[i][0], yi = corners[i][1], xj = corners[j][0], yj = corners[j][1];
    // Counts edges crossed by a ray towards +x. Comparing both ends with the same strict test
    // counts a shared corner once and skips level edges, so yj - yi is not zero when divided by.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

// The colour of one icon at (x, y) in -1..1, y up; alpha 0 outside. Later layers cover
// earlier ones, so each icon reads as outline, fill, then detail.
Rgba Sample(int icon, float x, float y) {
  Rgba c;
  // A hit replaces the colour outright without blending, so the order of put calls decides which
  // shape shows.
  auto put = [&c](bool inside, float r, float g, float b) {
    if (inside) c = {r, g, b, 1};
  };
  switch (icon) {
    case IconAtlas::kTrophy: {
      // Growing widens the solid parts and narrows the handle holes: at 0.08 the handle ring goes
      // from 0.12..0.24 to 0.04..0.32, which puts outline on both its sides.
      auto cup = [&](float grow) {
        return (Circle(x, y, 0, 0.3f, 0.55f + grow) && y <= 0.62f + grow && y >= -0.1f - grow) ||
               Box(x, y, 0, 0.62f, 0.55f + grow, 0.12f + grow) || Box(x, y, 0, -0.38f, 0.1f + grow, 0.2f + grow) ||
               Box(x, y, 0, -0.68f, 0.42f + grow, 0.12f + grow) ||
               (Circle(x, y, -0.55f, 0.38f, 0.24f + grow) && !Circle(x, y, -0.55f, 0.38f, 0.12f - grow)) ||
               (Circle(x, y, 0.55f, 0.38f, 0.24f + grow) && !Circle(x, y, 0.55f, 0.38f, 0.12f - grow));
      };
      put(cup(0.08f), 0.45f, 0.30f, 0.02f);
      put(cup(0), 1.0f, 0.80f, 0.16f);
      put(Box(x, y, -0.22f, 0.32f, 0.07f, 0.22f), 1.0f, 0.95f, 0.62f);
      break;
    }
    case IconAtlas::kMoney:
      put(RoundBox(x, y, 0.92f, 0.58f, 0.12f), 0.12f, 0.38f, 0.16f);
      put(RoundBox(x, y, 0.84f, 0.50f, 0.08f), 0.40f, 0.76f, 0.38f);
      put(RoundBox(x, y, 0.66f, 0.34f, 0.05f) && !RoundBox(x, y, 0.60f, 0.28f, 0.04f), 0.22f, 0.52f, 0.24f);
      put(Circle(x, y, 0, 0, 0.24f), 0.86f, 0.96f, 0.78f);
      put(Circle(x, y, 0, 0, 0.14f), 0.22f, 0.52f, 0.24f);
      break;
    case IconAtlas::kGold: {
      auto bar = [&](float grow) {
        // The half width shrinks with height, giving sloped sides: 0.82 at y = -0.38, about 0.51
        // at y = 0.3.
        const float w = 0.82f + grow - (y + 0.38f) * 0.45f;
        return y >= -0.4f - grow && y <= 0.3f + grow && std::fabs(x) <= w;
      };
      put(bar(0.08f), 0.50f, 0.32f, 0.04f);
      put(bar(0), 0.98f, 0.76f, 0.16f);
      // Testing bar(0) again clips the highlight to the sloped sides.
      put(y > 0.12f && bar(0), 1.0f, 0.92f, 0.55f);
      break;
    }
    case IconAtlas::kCrypto:
      put(Circle(x, y, 0, 0, 0.92f), 0.55f, 0.28f, 0.02f);
      put(Circle(x, y, 0, 0, 0.84f), 0.98f, 0.60f, 0.12f);
      put(Circle(x, y, 0, 0, 0.66f), 0.92f, 0.48f, 0.06f);
      // A stylised B: a stem and two bowls.
      put(Box(x, y, -0.2f, 0, 0.1f, 0.48f) || Box(x, y, -0.06f, 0.4f, 0.22f, 0.08f) || Box(x, y, -0.06f, 0, 0.22f, 0.07f) ||
              Box(x, y, -0.06f, -0.4f, 0.22f, 0.08f) ||
              (x > 0 && ((Circle(x, y, 0.1f, 0.21f, 0.27f) && !Circle(x, y, 0.1f, 0.21f, 0.12f)) ||
                         (Circle(x, y, 0.12f, -0.2f, 0.28f) && !Circle(x, y, 0.12f, -0.2f, 0.13f)))) ||
              Box(x, y, -0.12f, 0.58f, 0.05f, 0.12f) || Box(x, y, 0.04f, 0.58f, 0.05f, 0.12f) ||
              Box(x, y, -0.12f, -0.58f, 0.05f, 0.12f) || Box(x, y, 0.04f, -0.58f, 0.05f, 0.12f),
          1, 0.97f, 0.90f);
      break;
    case IconAtlas::kDiamond: {
      // A rhombus cut flat at the top: at y = 0.5 the half width is 0.8 * (1 - 0.5 / 0.9), about
      // 0.36.
      auto gem = [&](float grow) { return std::fabs(x) / (0.8f + grow) + std::fabs(y) / (0.9f + grow) <= 1 && y <= 0.5f + grow; };
      put(gem(0.1f), 0.05f, 0.30f, 0.45f);
      put(gem(0), 0.35f, 0.85f, 1.0f);
      put(gem(0) && y > 0.1f, 0.75f, 0.97f, 1.0f);
      break;
    }
    case IconAtlas::kPopulation:
      // The shoulders are a big circle cut off at y = 0, while the head ends at 0.42 - 0.36 =
      // 0.06, so a thin gap separates them.
      put(Circle(x, y, 0, 0.42f, 0.36f) || (Circle(x, y, 0, -0.62f, 0.72f) && y <= 0.0f && y >= -0.85f), 0.12f, 0.20f, 0.40f);
      put(Circle(x, y, 0, 0.42f, 0.28f) || (Circle(x, y, 0, -0.62f, 0.64f) && y <= -0.08f && y >= -0.78f), 0.45f, 0.70f, 1.0f);
      break;
    case IconAtlas::kThirdCurrency:
      put(Circle(x, y, 0, 0, 0.92f), 0.45f, 0.30f, 0.04f);
      put(Circle(x, y, 0, 0, 0.84f), 0.96f, 0.78f, 0.28f);
      put(Circle(x, y, 0, 0, 0.68f), 0.50f, 0.26f, 0.74f);
      // The last condition cuts an opening in the ring's right side.
      put(Circle(x, y, 0, 0, 0.44f) && !Circle(x, y, 0, 0, 0.26f) && !(x > 0.1f && std::fabs(y) < 0.2f), 0.98f, 0.84f, 0.36f);
      break;
    case IconAtlas::kFourthCurrency:
    case IconAtlas::kSkipTicket: {
      const bool skip = icon == IconAtlas::kSkipTicket;
      // The side notches shrink as the body grows, from 0.2 to 0.14 for the outline, so a dark rim
      // follows them as well.
      auto ticket = [&](float grow) {
        return RoundBox(x, y, 0.92f + grow, 0.56f + grow, 0.1f) && !Circle(x, y, -0.92f, 0, 0.2f - grow) &&
               !Circle(x, y, 0.92f, 0, 0.2f - grow);
      };
      put(ticket(0.06f), 0.08f, 0.16f, 0.22f);
      if (skip) put(ticket(0), 1.0f, 0.78f, 0.22f);
      else put(ticket(0), 0.98f, 0.40f, 0.62f);
      // Dashes 0.13 tall repeat every 0.24. Adding 1 keeps the fmod argument positive inside the
      // ticket; a negative remainder would always pass the test.
      put(ticket(0) && std::fabs(x - 0.36f) < 0.04f && std::fmod(y + 1.0f, 0.24f) < 0.13f, 1, 1, 1);
      put(Box(x, y, -0.25f, 0, 0.32f, 0.08f) || Box(x, y, -0.25f, 0, 0.08f, 0.32f), skip ? 0.6f : 0.12f, skip ? 0.3f : 0.72f,
          skip ? 0.05f : 0.80f);
      break;
    }
    case IconAtlas::kBadge:
      put(Circle(x, y, 0, 0, 0.9f), 0.50f, 0.08f, 0.08f);
      put(Circle(x, y, 0, 0, 0.8f), 0.92f, 0.24f, 0.22f);
      break;
    case IconAtlas::kHand:
      // Offsetting the point by +0.12 and -0.3 centres the finger at (-0.12, 0.3), so its tip
      // reaches y = 0.92.
      put(Circle(x, y, 0.05f, -0.35f, 0.5f) || RoundBox(x + 0.12f, y - 0.3f, 0.16f, 0.62f, 0.15f), 0.35f, 0.22f, 0.15f);
      put(Circle(x, y, 0.05f, -0.35f, 0.42f) || RoundBox(x + 0.12f, y - 0.3f, 0.09f, 0.55f, 0.09f), 1.0f, 0.86f, 0.72f);
      break;
    case IconAtlas::kPanel:
      put(RoundBox(x, y, 0.97f, 0.97f, 0.42f), 1, 1, 1);
      // This box shares the white one's bottom edge, -0.08 - 0.89 = -0.97, and only its part below
      // -0.6 is shaded.
      put(RoundBox(x, y + 0.08f, 0.97f, 0.89f, 0.4f) && y < -0.6f, 0.82f, 0.82f, 0.82f);
      break;
    case IconAtlas::kClock:
      put(Circle(x, y, 0, 0, 0.92f), 0.16f, 0.22f, 0.34f);
      put(Circle(x, y, 0, 0, 0.78f), 0.96f, 0.97f, 1.0f);
      for (int h = 0; h < 12; ++h) {
        // 0.5236 is 30 degrees in radians. Sine for x and cosine for y start at the top and go
        // clockwise, so h = 3 lands at the right.
        const float a = static_cast<float>(h) * 0.5236f;
        put(Circle(x, y, 0.64f * std::sin(a), 0.64f * std::cos(a), 0.05f), 0.55f, 0.60f, 0.70f);
      }
      // Both hands start 0.06 behind the centre so that they overlap there; the dot painted next
      // covers the joint.
      put(Box(x, y, 0, 0.24f, 0.06f, 0.3f) || Box(x, y, 0.2f, 0, 0.26f, 0.06f), 0.16f, 0.22f, 0.34f);
      put(Circle(x, y, 0, 0, 0.1f), 0.90f, 0.30f, 0.26f);
      break;
    case IconAtlas::kPaper:
      put(RoundBox(x - 0.14f, y - 0.1f, 0.56f, 0.78f, 0.08f), 0.55f, 0.60f, 0.66f);
      put(RoundBox(x + 0.1f, y + 0.06f, 0.58f, 0.82f, 0.08f), 0.30f, 0.36f, 0.44f);
      put(RoundBox(x + 0.1f, y + 0.06f, 0.5f, 0.74f, 0.06f), 0.98f, 0.98f, 0.94f);
      for (float line : {0.42f, 0.16f, -0.1f, -0.36f})
        put(Box(x, y, 0.1f, line + 0.06f, 0.32f, 0.045f), 0.40f, 0.70f, 0.42f);
      break;
    case IconAtlas::kGear: {
      // atan2 gives -pi to pi; adding pi makes the angle non-negative, as the fmod below needs.
      const float r = std::sqrt(x * x + y * y), a = std::atan2(y, x) + 3.14159265f;
      // 0.7854 is an eighth of a turn, so there are eight teeth, each filling about half of its
      // step.
      const bool tooth = std::fmod(a, 0.7854f) < 0.39f;
      auto gear = [&](float grow) { return (r < 0.62f + grow || (r < 0.9f + grow && tooth)) && r > 0.24f - grow; };
      put(gear(0.06f), 0.18f, 0.24f, 0.30f);
      put(gear(0), 0.62f, 0.70f, 0.78f);
      put(gear(0) && r < 0.46f, 0.46f, 0.54f, 0.62f);
      break;
    }
    case IconAtlas::kWrench: {
      // Turns the axes by 45 degrees so the wrench can be described lying flat: (0.5, 0.5) becomes
      // u = 0.707, v = 0, which places the jaw at the upper right.
      const float u = (x + y) * 0.7071f, v = (y - x) * 0.7071f;
      // The jaw slot and the handle hole shrink by grow; the hole's 0.08 leaves just 0.01 at the
      // outline's 0.07, so a thicker outline needs a larger hole.
      auto wrench = [&](float grow) {
        return (Box(u, v, -0.05f, 0, 0.62f + grow, 0.13f + grow) || Circle(u, v, 0.62f, 0, 0.32f + grow) ||
                Circle(u, v, -0.68f, 0, 0.2f + grow)) &&
               !(Box(u, v, 0.86f, 0, 0.3f - grow, 0.12f - grow)) && !Circle(u, v, -0.68f, 0, 0.08f - grow);
      };
      put(wrench(0.07f), 0.16f, 0.20f, 0.26f);
      put(wrench(0), 0.72f, 0.76f, 0.82f);
      break;
    }
    case IconAtlas::kDrop: {
      auto drop = [&](float grow) {
        // The sides narrow to a point at y = 0.9. At the circle's centre height they are about
        // 0.56 wide, slightly more than its radius 0.55, so the two parts join without a step
        // inwards.
        const float half = (0.55f + grow) * (0.9f + grow - y) / 1.15f;
        return Circle(x, y, 0, -0.28f, 0.55f + grow) || (y >= -0.28f && y <= 0.9f + grow && std::fabs(x) <= half);
      };
      put(drop(0.07f), 0.20f, 0.12f, 0.02f);
      put(drop(0), 0.92f, 0.62f, 0.10f);
      put(Circle(x, y, -0.2f, -0.26f, 0.16f), 1.0f, 0.90f, 0.60f);
      break;
    }
    case IconAtlas::kBox:
      put(RoundBox(x, y + 0.05f, 0.86f, 0.72f, 0.06f), 0.36f, 0.22f, 0.10f);
      put(RoundBox(x, y + 0.05f, 0.78f, 0.64f, 0.04f), 0.82f, 0.60f, 0.34f);
      put(Box(x, y, 0, 0.35f, 0.78f, 0.04f), 0.60f, 0.40f, 0.18f);
      put(Box(x, y, 0, 0.45f, 0.14f, 0.24f), 0.95f, 0.88f, 0.70f);
      break;
    case IconAtlas::kPersonPlus:
      // The figure sits 0.2 left of centre, which leaves the upper right free for the plus.
      put(Circle(x, y, -0.2f, 0.36f, 0.32f) || (Circle(x, y, -0.2f, -0.64f, 0.64f) && y <= -0.04f && y >= -0.86f),
          0.12f, 0.20f, 0.40f);
      put(Circle(x, y, -0.2f, 0.36f, 0.25f) || (Circle(x, y, -0.2f, -0.64f, 0.57f) && y <= -0.11f && y >= -0.8f),
          0.45f, 0.70f, 1.0f);
      put(Box(x, y, 0.6f, 0.45f, 0.34f, 0.13f) || Box(x, y, 0.6f, 0.45f, 0.13f, 0.34f), 0.10f, 0.36f, 0.12f);
      put(Box(x, y, 0.6f, 0.45f, 0.27f, 0.06f) || Box(x, y, 0.6f, 0.45f, 0.06f, 0.27f), 0.40f, 0.85f, 0.40f);
      break;
    case IconAtlas::kDumbbell: {
      // Each pair of plates has a 0.05 gap, from 0.62 to 0.67. The outline's growth of 0.06 fills
      // it, so it shows as a dark line.
      auto bell = [&](float grow) {
        return Box(x, y, 0, 0, 0.62f + grow, 0.08f + grow) || Box(x, y, -0.52f, 0, 0.1f + grow, 0.44f + grow) ||
               Box(x, y, 0.52f, 0, 0.1f + grow, 0.44f + grow) || Box(x, y, -0.74f, 0, 0.07f + grow, 0.3f + grow) ||
               Box(x, y, 0.74f, 0, 0.07f + grow, 0.3f + grow);
      };
      put(bell(0.06f), 0.12f, 0.12f, 0.16f);
      put(bell(0), 0.42f, 0.44f, 0.52f);
      put(Box(x, y, 0, 0, 0.4f, 0.08f), 0.78f, 0.80f, 0.86f);
      break;
    }
    case IconAtlas::kBook:
      put(RoundBox(x, y, 0.74f, 0.86f, 0.08f), 0.14f, 0.18f, 0.36f);
      put(RoundBox(x, y, 0.66f, 0.78f, 0.06f), 0.30f, 0.46f, 0.86f);
      put(Box(x, y, 0.56f, -0.02f, 0.08f, 0.72f), 0.97f, 0.96f, 0.90f);
      put(Box(x, y, -0.56f, 0, 0.08f, 0.78f), 0.18f, 0.28f, 0.62f);
      put(Box(x, y, 0, 0.3f, 0.34f, 0.07f), 0.96f, 0.84f, 0.36f);
      break;
    case IconAtlas::kShoe: {
      // A long low box makes the foot and a taller one, centred at x = -0.38, the ankle, so the
      // toe points right.
      auto shoe = [&](float grow) {
        return RoundBox(x, y + 0.36f, 0.86f + grow, 0.24f + grow, 0.2f) || RoundBox(x + 0.38f, y - 0.08f, 0.4f + grow, 0.46f + grow, 0.16f);
      };
      put(shoe(0.07f), 0.24f, 0.08f, 0.06f);
      put(shoe(0), 0.90f, 0.28f, 0.22f);
      put(Box(x, y, 0, -0.56f, 0.86f, 0.08f), 0.95f, 0.95f, 0.95f);
      for (float lace : {0.12f, -0.12f}) put(Box(x, y, -0.34f, lace, 0.14f, 0.04f), 1, 1, 1);
      break;
    }
    case IconAtlas::kLightning: {
      static constexpr float kBolt[6][2] = {{0.18f, 0.95f}, {-0.55f, -0.08f}, {-0.06f, -0.08f}, {-0.22f, -0.95f}, {0.56f, 0.14f}, {0.06f, 0.14f}};
      // Polygon has no grow parameter, so the outline is the same shape enlarged about the origin.
      // Dividing the point enlarges the shape; multiplying would shrink it.
      put(Polygon(x / 1.12f, y / 1.08f, kBolt), 0.45f, 0.28f, 0.02f);
      put(Polygon(x, y, kBolt), 1.0f, 0.86f, 0.20f);
      break;
    }
    case IconAtlas::kCoins:
      // Painted from the bottom up: coins are 0.44 tall but 0.32 apart, so each covers the top
      // edge of the one below.
      for (float cy : {-0.5f, -0.18f, 0.14f}) {
        put(RoundBox(x, y - cy, 0.74f, 0.22f, 0.2f), 0.50f, 0.32f, 0.04f);
        put(RoundBox(x, y - cy, 0.66f, 0.15f, 0.14f), 0.98f, 0.78f, 0.18f);
      }
      put(Circle(x, y, 0, 0.54f, 0.36f), 0.50f, 0.32f, 0.04f);
      put(Circle(x, y, 0, 0.54f, 0.29f), 1.0f, 0.88f, 0.40f);
      break;
    case IconAtlas::kBricks:
      put(RoundBox(x, y, 0.92f, 0.78f, 0.06f), 0.82f, 0.80f, 0.76f);
      for (int row = 0; row < 4; ++row) {
        // Odd rows shift by half the 0.6 brick spacing. Bricks 0.52 wide leave joints of 0.08
        // where the pale backing shows.
        const float cy = 0.56f - 0.37f * static_cast<float>(row), offset = row % 2 ? 0.3f : 0.0f;
        for (int k = -2; k <= 2; ++k) {
          const float cx = 0.6f * static_cast<float>(k) + offset;
          // The limit on x trims the outer bricks, keeping a pale border inside the 0.92 backing.
          put(Box(x, y, cx, cy, 0.26f, 0.14f) && std::fabs(x) <= 0.84f, 0.74f, 0.30f, 0.20f);
        }
      }
      break;
    case IconAtlas::kArrowUp: {
      static constexpr float kArrow[7][2] = {{0, 0.92f},  {0.78f, 0.08f},  {0.32f, 0.08f}, {0.32f, -0.88f},
                                             {-0.32f, -0.88f}, {-0.32f, 0.08f}, {-0.78f, 0.08f}};
      // The 0.02 shift centres the enlarged arrow: its tip lies at 0.92 * 1.1 - 0.02 = 0.992 and
      // its foot at -0.988.
      put(Polygon(x / 1.1f, (y + 0.02f) / 1.1f, kArrow), 0.08f, 0.32f, 0.12f);
      put(Polygon(x, y, kArrow), 0.36f, 0.82f, 0.36f);
      put(Polygon(x * 1.6f + 0.16f, y * 1.3f - 0.12f, kArrow) && x < 0, 0.62f, 0.95f, 0.58f);
      break;
    }
    // An unknown number leaves the point transparent, so PaintIcon writes an empty cell for it.
    default: break;
  }
  return c;
}

}  // namespace

int IconAtlas::IndexOfName(std::string_view name) {
  // One leading folder is dropped; substr accepts names shorter than six characters. What remains
  // must match a table entry exactly, including case.
  if (name.substr(0, 6) == "Icons/") name = name.substr(6);
  struct Entry {
    std::string_view name;
    int icon;
  };
  // Several names may share an icon. kPanel has no entry, so it can be reached by number but not
  // by name.
  static constexpr Entry kNames[] = {
      {"Trophy", kTrophy},         {"Money", kMoney},           {"Gold", kGold},
      {"Bitcoin", kCrypto},        {"Crypto", kCrypto},         {"Diamond", kDiamond},
      {"Population", kPopulation}, {"Caesar", kThirdCurrency},  {"ThirdCurrency", kThirdCurrency},
      {"Ticket", kFourthCurrency}, {"FourthCurrency", kFourthCurrency}, {"SkipTicket", kSkipTicket},
      {"Badge", kBadge},           {"Hand", kHand},             {"FingerCursor", kHand},
      {"Clock", kClock},           {"Paper", kPaper},           {"Gear", kGear},
      {"Wrench", kWrench},         {"Drop", kDrop},             {"Box", kBox},
      {"PersonPlus", kPersonPlus}, {"Dumbbell", kDumbbell},     {"Book", kBook},
      {"Shoe", kShoe},             {"Lightning", kLightning},   {"Coins", kCoins},
      {"Bricks", kBricks},         {"ArrowUp", kArrowUp},
  };
  for (const Entry& e : kNames)
    if (e.name == name) return e.icon;
  return -1;
}

// Icon 17 goes to column 1 of row 1, 64 pixels right of and below the start. The buffer must have
// room for kPerRow cells across and kRows down.
void IconAtlas::Paint(uint8_t* rgba, int stride, int x0, int y0) {
  for (int icon = 0; icon < kCount; ++icon)
    PaintIcon(icon, rgba, stride, x0 + (icon % kPerRow) * kCell, y0 + (icon / kPerRow) * kCell);
}

// Writes all pixels of the cell, transparent ones included, so old contents need no clearing.
// Nothing is checked against the buffer's size, and stride counts pixels, not bytes.
void IconAtlas::PaintIcon(int icon, uint8_t* rgba, int stride, int cellX, int cellY) {
  constexpr int kSamples = 4;  // per axis, for smooth edges
  for (int py = 0; py < kCell; ++py)
    for (int px = 0; px < kCell; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the middle of each quarter pixel: the first is at 0.125 / 64 * 2 - 1,
          // about -0.996.
          const float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / kCell) * 2 - 1;
          const float y = 1 - ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / kCell) * 2;
          // The factor shrinks the drawing a little, so a shape reaching 1.0 ends about 1.2 pixels
          // inside the cell.
          const Rgba c = Sample(icon, x * 1.04f, y * 1.04f);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      uint8_t* out = rgba + (static_cast<size_t>(cellY + py) * static_cast<size_t>(stride) +
                             static_cast<size_t>(cellX + px)) * 4;
      // Straight alpha: the colour is the average of the covered samples.
      const float inv = a > 0 ? 1.0f / a : 0.0f;
      // Dividing by the hits rather than by all 16 samples keeps edge pixels from darkening: white
      // covering 8 samples stays 255 in colour with alpha 128. With no hits inv is 0, which gives
      // transparent black.
      out[0] = static_cast<uint8_t>(std::lround(255 * r * inv));
      out[1] = static_cast<uint8_t>(std::lround(255 * g * inv));
      out[2] = static_cast<uint8_t>(std::lround(255 * b * inv));
      out[3] = static_cast<uint8_t>(std::lround(255.0f * a / (kSamples * kSamples)));
    }
}

}  // namespace engine
