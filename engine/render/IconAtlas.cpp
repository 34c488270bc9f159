#include "engine/render/IconAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

bool Circle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
bool RoundBox(float x, float y, float hw, float hh, float radius) {
  const float qx = std::max(std::fabs(x) - (hw - radius), 0.0f), qy = std::max(std::fabs(y) - (hh - radius), 0.0f);
  return std::fabs(x) <= hw && std::fabs(y) <= hh && qx * qx + qy * qy <= radius * radius;
}
bool Box(float x, float y, float cx, float cy, float hw, float hh) { return std::fabs(x - cx) <= hw && std::fabs(y - cy) <= hh; }

// The colour of one icon at (x, y) in -1..1, y up; alpha 0 outside. Later layers cover
// earlier ones, so each icon reads as outline, fill, then detail.
Rgba Sample(int icon, float x, float y) {
  Rgba c;
  auto put = [&c](bool inside, float r, float g, float b) {
    if (inside) c = {r, g, b, 1};
  };
  switch (icon) {
    case IconAtlas::kTrophy: {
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
        const float w = 0.82f + grow - (y + 0.38f) * 0.45f;
        return y >= -0.4f - grow && y <= 0.3f + grow && std::fabs(x) <= w;
      };
      put(bar(0.08f), 0.50f, 0.32f, 0.04f);
      put(bar(0), 0.98f, 0.76f, 0.16f);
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
      auto gem = [&](float grow) { return std::fabs(x) / (0.8f + grow) + std::fabs(y) / (0.9f + grow) <= 1 && y <= 0.5f + grow; };
      put(gem(0.1f), 0.05f, 0.30f, 0.45f);
      put(gem(0), 0.35f, 0.85f, 1.0f);
      put(gem(0) && y > 0.1f, 0.75f, 0.97f, 1.0f);
      break;
    }
    case IconAtlas::kPopulation:
      put(Circle(x, y, 0, 0.42f, 0.36f) || (Circle(x, y, 0, -0.62f, 0.72f) && y <= 0.0f && y >= -0.85f), 0.12f, 0.20f, 0.40f);
      put(Circle(x, y, 0, 0.42f, 0.28f) || (Circle(x, y, 0, -0.62f, 0.64f) && y <= -0.08f && y >= -0.78f), 0.45f, 0.70f, 1.0f);
      break;
    case IconAtlas::kThirdCurrency:
      put(Circle(x, y, 0, 0, 0.92f), 0.45f, 0.30f, 0.04f);
      put(Circle(x, y, 0, 0, 0.84f), 0.96f, 0.78f, 0.28f);
      put(Circle(x, y, 0, 0, 0.68f), 0.50f, 0.26f, 0.74f);
      put(Circle(x, y, 0, 0, 0.44f) && !Circle(x, y, 0, 0, 0.26f) && !(x > 0.1f && std::fabs(y) < 0.2f), 0.98f, 0.84f, 0.36f);
      break;
    case IconAtlas::kFourthCurrency:
    case IconAtlas::kSkipTicket: {
      const bool skip = icon == IconAtlas::kSkipTicket;
      auto ticket = [&](float grow) {
        return RoundBox(x, y, 0.92f + grow, 0.56f + grow, 0.1f) && !Circle(x, y, -0.92f, 0, 0.2f - grow) &&
               !Circle(x, y, 0.92f, 0, 0.2f - grow);
      };
      put(ticket(0.06f), 0.08f, 0.16f, 0.22f);
      if (skip) put(ticket(0), 1.0f, 0.78f, 0.22f);
      else put(ticket(0), 0.98f, 0.40f, 0.62f);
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
      put(Circle(x, y, 0.05f, -0.35f, 0.5f) || RoundBox(x + 0.12f, y - 0.3f, 0.16f, 0.62f, 0.15f), 0.35f, 0.22f, 0.15f);
      put(Circle(x, y, 0.05f, -0.35f, 0.42f) || RoundBox(x + 0.12f, y - 0.3f, 0.09f, 0.55f, 0.09f), 1.0f, 0.86f, 0.72f);
      break;
    case IconAtlas::kPanel:
      put(RoundBox(x, y, 0.97f, 0.97f, 0.42f), 1, 1, 1);
      put(RoundBox(x, y + 0.08f, 0.97f, 0.89f, 0.4f) && y < -0.6f, 0.82f, 0.82f, 0.82f);
      break;
    default: break;
  }
  return c;
}

}  // namespace

int IconAtlas::IndexOfName(std::string_view name) {
  if (name.substr(0, 6) == "Icons/") name = name.substr(6);
  struct Entry {
    std::string_view name;
    int icon;
  };
  static constexpr Entry kNames[] = {
      {"Trophy", kTrophy},         {"Money", kMoney},           {"Gold", kGold},
      {"Bitcoin", kCrypto},        {"Crypto", kCrypto},         {"Diamond", kDiamond},
      {"Population", kPopulation}, {"Caesar", kThirdCurrency},  {"ThirdCurrency", kThirdCurrency},
      {"Ticket", kFourthCurrency}, {"FourthCurrency", kFourthCurrency}, {"SkipTicket", kSkipTicket},
      {"Badge", kBadge},           {"Hand", kHand},             {"FingerCursor", kHand},
  };
  for (const Entry& e : kNames)
    if (e.name == name) return e.icon;
  return -1;
}

void IconAtlas::Paint(uint8_t* rgba, int stride, int x0, int y0) {
  constexpr int kSamples = 4;  // per axis, for smooth edges
  for (int icon = 0; icon < kCount; ++icon)
    for (int py = 0; py < kCell; ++py)
      for (int px = 0; px < kCell; ++px) {
        float r = 0, g = 0, b = 0, a = 0;
        for (int sy = 0; sy < kSamples; ++sy)
          for (int sx = 0; sx < kSamples; ++sx) {
            const float x = ((static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / kCell) * 2 - 1;
            const float y = 1 - ((static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / kCell) * 2;
            const Rgba c = Sample(icon, x * 1.04f, y * 1.04f);
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            a += c.a;
          }
        uint8_t* out = rgba + (static_cast<size_t>(y0 + py) * static_cast<size_t>(stride) +
                               static_cast<size_t>(x0 + icon * kCell + px)) * 4;
        // Straight alpha: the colour is the average of the covered samples.
        const float inv = a > 0 ? 1.0f / a : 0.0f;
        out[0] = static_cast<uint8_t>(std::lround(255 * r * inv));
        out[1] = static_cast<uint8_t>(std::lround(255 * g * inv));
        out[2] = static_cast<uint8_t>(std::lround(255 * b * inv));
        out[3] = static_cast<uint8_t>(std::lround(255.0f * a / (kSamples * kSamples)));
      }
}

}  // namespace engine
