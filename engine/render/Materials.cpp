#include "engine/render/Materials.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

bool Has(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
Color Shade(Color c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }

uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

Color Hashed(std::string_view name, float low, float span) {
  const uint32_t h = Fnv1a(name);
  return {low + span * static_cast<float>(h & 0xFF) / 255.0f, low + span * static_cast<float>((h >> 8) & 0xFF) / 255.0f,
          low + span * static_cast<float>((h >> 16) & 0xFF) / 255.0f, 1};
}

// The four colours of a currency look: its money colour, its second colour, a dark trim and
// a glow.
struct Palette {
  Color main, second, dark, glow;
};

Palette PaletteOf(CurrencyLook look) {
  switch (look) {
    case CurrencyLook::Money: return {{0.42f, 0.70f, 0.40f}, {0.90f, 0.92f, 0.78f}, {0.16f, 0.30f, 0.18f}, {0.55f, 1.0f, 0.55f}};
    case CurrencyLook::Crypto: return {{0.97f, 0.58f, 0.12f}, {0.20f, 0.20f, 0.24f}, {0.10f, 0.10f, 0.12f}, {1.0f, 0.78f, 0.25f}};
    case CurrencyLook::Third: return {{0.56f, 0.30f, 0.80f}, {0.96f, 0.80f, 0.32f}, {0.22f, 0.12f, 0.34f}, {0.88f, 0.60f, 1.0f}};
    case CurrencyLook::Fourth: return {{0.12f, 0.72f, 0.80f}, {0.98f, 0.38f, 0.62f}, {0.06f, 0.22f, 0.28f}, {0.45f, 1.0f, 1.0f}};
    case CurrencyLook::Gold: return {{0.98f, 0.77f, 0.18f}, {1.0f, 0.90f, 0.50f}, {0.55f, 0.38f, 0.08f}, {1.0f, 0.95f, 0.55f}};
    case CurrencyLook::Neutral: break;
  }
  return {{0.62f, 0.65f, 0.70f}, {0.80f, 0.82f, 0.86f}, {0.22f, 0.23f, 0.26f}, {1.0f, 0.92f, 0.60f}};
}

std::array<Color, 4> Slots(Color body, Color accent, Color dark, Color glow) { return {body, accent, dark, glow}; }

MaterialLook FromPalette(const Palette& p) {
  MaterialLook look;
  look.slots = Slots(p.main, p.second, p.dark, p.glow);
  return look;
}

// The tier digit after "_Tier" (or the machine group after the last '_'), -1 if none.
int TierOf(std::string_view name) {
  size_t at = name.find("_Tier");
  at = at == std::string_view::npos ? name.rfind('_') : at + 4;
  if (at == std::string_view::npos || at + 1 >= name.size()) return -1;
  const char c = name[at + 1];
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

}  // namespace

CurrencyLook Materials::CurrencyOf(std::string_view name) {
  if (Has(name, "Crypto") || Has(name, "Bitcoin")) return CurrencyLook::Crypto;
  if (Has(name, "ThirdCurrency") || Has(name, "Caesar")) return CurrencyLook::Third;
  if (Has(name, "FourthCurrency") || Has(name, "Ticket")) return CurrencyLook::Fourth;
  if (Has(name, "Gold")) return CurrencyLook::Gold;
  if (Has(name, "Money")) return CurrencyLook::Money;
  return CurrencyLook::Neutral;
}

MaterialLook Materials::LookFor(std::string_view name) {
  const CurrencyLook currency = CurrencyOf(name);
  const Palette p = PaletteOf(currency);
  const int tier = TierOf(name);
  MaterialLook look = FromPalette(p);

  if (StartsWith(name, "PressMachine_")) {
    // Steel frames tinted by the look; each group of five machines a step deeper in colour.
    const float t = 0.25f + 0.12f * static_cast<float>(std::max(tier, 0));
    look.slots = {Lerp({0.58f, 0.61f, 0.66f}, p.dark, t), Lerp({0.70f, 0.72f, 0.76f}, p.main, 0.55f + 0.1f * static_cast<float>(std::max(tier, 0))),
                  {0.16f, 0.17f, 0.20f}, p.glow};
  } else if (StartsWith(name, "PrintMachine_")) {
    look.slots = Slots(p.main, p.second, p.dark, p.glow);
    look.translucent = Has(name, "Transparent");
  } else if (StartsWith(name, "FactoryFloor")) {
    // Clean pale concrete with a breath of the look's colour; seams a shade darker, kerbs dark.
    const Color concrete{0.74f, 0.75f, 0.75f, 1};
    const Color floor = currency == CurrencyLook::Neutral ? concrete : Lerp(concrete, p.main, 0.14f);
    look.slots = Slots(floor, Shade(floor, 0.84f), Lerp({0.32f, 0.33f, 0.36f}, p.dark, 0.35f), p.glow);
  } else if (StartsWith(name, "FactoryYard")) {
    // The land around the works, reaching to the horizon: lawn by day, dark slate under neon,
    // dry sand for the old town, pale teal for the future one.
    Color yard{0.47f, 0.62f, 0.38f, 1};
    if (currency == CurrencyLook::Crypto) yard = {0.17f, 0.18f, 0.23f, 1};
    if (currency == CurrencyLook::Third) yard = {0.76f, 0.66f, 0.48f, 1};
    if (currency == CurrencyLook::Fourth) yard = {0.60f, 0.77f, 0.75f, 1};
    look.slots = Slots(yard, Shade(yard, 0.9f), Shade(yard, 0.7f), p.glow);
  } else if (StartsWith(name, "TownGround")) {
    // The ground of each town look: green lawns and grey streets, dark slate with violet
    // streets under neon, dry grass and sandstone for the old town, pale teal and white paving
    // for the future one.
    const std::string_view town = name.size() > 11 ? name.substr(11) : std::string_view{};
    if (town == "Neon") look.slots = Slots({0.20f, 0.21f, 0.27f}, {0.36f, 0.30f, 0.46f}, {0.12f, 0.12f, 0.16f}, {1.0f, 0.6f, 0.2f});
    else if (town == "Rome") look.slots = Slots({0.60f, 0.62f, 0.36f}, {0.88f, 0.80f, 0.62f}, {0.62f, 0.54f, 0.40f}, {1, 0.9f, 0.5f});
    else if (town == "Future") look.slots = Slots({0.52f, 0.72f, 0.74f}, {0.92f, 0.95f, 0.96f}, {0.34f, 0.40f, 0.46f}, {0.45f, 1, 1});
    else look.slots = Slots({0.44f, 0.66f, 0.34f}, {0.80f, 0.79f, 0.74f}, {0.42f, 0.43f, 0.46f}, {1, 0.9f, 0.5f});
  } else if (StartsWith(name, "TownTrees")) {
    // Foliage, trunks, lamp posts and lamp light of each town look: green leaves by day,
    // violet under neon, olive in the old town, pale teal in the future one.
    const std::string_view town = name.size() > 10 ? name.substr(10) : std::string_view{};
    if (town == "Neon") look.slots = Slots({0.46f, 0.26f, 0.62f}, {0.22f, 0.20f, 0.26f}, {0.14f, 0.14f, 0.18f}, {1.0f, 0.45f, 0.85f});
    else if (town == "Rome") look.slots = Slots({0.40f, 0.48f, 0.24f}, {0.52f, 0.38f, 0.24f}, {0.48f, 0.38f, 0.22f}, {1, 0.85f, 0.5f});
    else if (town == "Future") look.slots = Slots({0.36f, 0.78f, 0.72f}, {0.88f, 0.92f, 0.94f}, {0.80f, 0.84f, 0.88f}, {0.45f, 1, 1});
    else look.slots = Slots({0.30f, 0.58f, 0.27f}, {0.46f, 0.32f, 0.20f}, {0.26f, 0.27f, 0.30f}, {1, 0.92f, 0.6f});
  } else if (Has(name, "_Tier")) {
    // Sheets: richer with every tier; the _Text material an ink that reads on the sheet. Money's
    // _Additional parts (the sheet's plate, the roll's rims) take the second colour; the other
    // currencies print their whole sheet in _Additional, so it keeps the body colour there and
    // stands out on the dark band.
    const float k = 1.0f - 0.07f * static_cast<float>(std::max(tier, 0));
    look.slots = Slots(Shade(p.main, k), Lerp(p.second, p.main, 0.15f * static_cast<float>(std::max(tier, 0))), p.dark, p.glow);
    if (Has(name, "_Additional") && currency == CurrencyLook::Money) look.slots[0] = p.second;
    if (Has(name, "_Text")) look.slots[0] = currency == CurrencyLook::Crypto ? Color{1, 1, 1, 1} : Color{1, 1, 0.92f, 1};
  } else if (StartsWith(name, "Town_")) {
    const std::string_view role = name.substr(5);
    if (role == "Wood") look.slots = Slots({0.72f, 0.52f, 0.30f}, {0.84f, 0.66f, 0.42f}, {0.40f, 0.28f, 0.16f}, {1, 0.85f, 0.4f});
    else if (role == "Metal") look.slots = Slots({0.95f, 0.74f, 0.14f}, {0.30f, 0.32f, 0.36f}, {0.20f, 0.20f, 0.22f}, {1, 0.9f, 0.5f});
    else if (role == "Sign") look.slots = Slots({0.98f, 0.96f, 0.90f}, {0.95f, 0.74f, 0.14f}, {0.30f, 0.24f, 0.18f}, {1, 0.9f, 0.4f});
    else {
      // A town's look follows the currency whose town it is.
      const CurrencyLook town = role == "Neon" ? CurrencyLook::Crypto : role == "Rome" ? CurrencyLook::Third
                                : role == "Future" ? CurrencyLook::Fourth : CurrencyLook::Money;
      const Palette t = PaletteOf(town);
      look.slots = Slots(Lerp({0.92f, 0.90f, 0.86f}, t.main, 0.22f), t.main, Lerp(t.dark, {0.3f, 0.35f, 0.45f}, 0.4f), t.glow);
    }
  } else if (currency != CurrencyLook::Neutral) {
    // Gold bars, rolls and other parts named after their currency.
  } else if (StartsWith(name, "Band") || StartsWith(name, "WarehouseBand") || StartsWith(name, "TownBand")) {
    look.slots = Slots({0.20f, 0.21f, 0.24f}, {0.30f, 0.31f, 0.35f}, {0.10f, 0.10f, 0.12f}, {0.9f, 0.9f, 0.9f});
    look.stripes = true;
  } else if (StartsWith(name, "Wall")) {
    look.slots = Slots({0.78f, 0.80f, 0.83f}, {0.98f, 0.78f, 0.20f}, {0.3f, 0.3f, 0.33f}, {1, 0.9f, 0.5f});
  } else if (StartsWith(name, "Locked")) {
    look.slots = Slots({0.30f, 0.31f, 0.35f}, {0.4f, 0.4f, 0.44f}, {0.15f, 0.15f, 0.18f}, {0.6f, 0.6f, 0.6f});
  } else if (StartsWith(name, "Pallet")) {
    look.slots = Slots({0.80f, 0.60f, 0.36f}, {0.86f, 0.70f, 0.46f}, {0.52f, 0.36f, 0.20f}, {1, 0.9f, 0.5f});
  } else if (StartsWith(name, "Boost")) {
    look.slots = Slots({0.25f, 0.90f, 1.0f}, {0.6f, 1, 1}, {0.1f, 0.3f, 0.4f}, {0.35f, 0.95f, 1.0f});
    look.bodyEmission = 1;
  } else if (StartsWith(name, "Knife") || StartsWith(name, "Slice") || StartsWith(name, "PressHead")) {
    look.slots = Slots({0.74f, 0.77f, 0.82f}, {0.9f, 0.9f, 0.92f}, {0.25f, 0.26f, 0.30f}, {1.0f, 0.45f, 0.30f});
  } else if (StartsWith(name, "Warehouse") || StartsWith(name, "Unit_")) {
    // The warehouse meta: a brick-red shed on pale concrete, workers in orange and blue, units
    // in three looks, and a site's building see-through while it rises.
    const std::string_view role = name.substr(name.find('_') == std::string_view::npos ? name.size() : name.find('_') + 1);
    if (name == "WarehouseGround") look.slots = Slots({0.70f, 0.71f, 0.70f}, {0.56f, 0.57f, 0.58f}, {0.40f, 0.40f, 0.42f}, {1, 0.9f, 0.5f});
    else if (role == "Building") look.slots = Slots({0.72f, 0.30f, 0.24f}, {0.36f, 0.38f, 0.42f}, {0.20f, 0.18f, 0.18f}, {1.0f, 0.85f, 0.35f});
    else if (role == "Worker") look.slots = Slots({0.95f, 0.55f, 0.15f}, {0.96f, 0.80f, 0.66f}, {0.20f, 0.30f, 0.55f}, {1.0f, 0.85f, 0.10f});
    else if (role == "Crate") look.slots = Slots({0.78f, 0.58f, 0.32f}, {0.50f, 0.34f, 0.18f}, {0.3f, 0.2f, 0.1f}, {1, 0.9f, 0.5f});
    else if (role == "Brick") look.slots = Slots({0.74f, 0.36f, 0.26f}, {0.86f, 0.82f, 0.76f}, {0.3f, 0.15f, 0.1f}, {1, 0.9f, 0.5f});
    else if (role == "Steel") look.slots = Slots({0.56f, 0.62f, 0.70f}, {0.92f, 0.76f, 0.20f}, {0.2f, 0.22f, 0.26f}, {1, 0.9f, 0.5f});
    else if (role == "Site") {
      look.slots = Slots({0.55f, 0.75f, 0.95f}, {0.70f, 0.85f, 1.0f}, {0.30f, 0.45f, 0.65f}, {0.8f, 0.95f, 1.0f});
      look.translucent = true;
    } else {
      const Palette t = PaletteOf(CurrencyLook::Money);
      look.slots = Slots(Lerp({0.92f, 0.90f, 0.86f}, t.main, 0.22f), t.main, Lerp(t.dark, {0.3f, 0.35f, 0.45f}, 0.4f), t.glow);
    }
  } else if (StartsWith(name, "TownWorker")) {
    look.slots = Slots({0.95f, 0.62f, 0.18f}, {0.96f, 0.80f, 0.66f}, {0.22f, 0.28f, 0.45f}, {1.0f, 0.76f, 0.15f});
  } else {
    const Color c = Hashed(name, 0.3f, 0.5f);
    look.slots = Slots(c, Shade(c, 1.25f), Shade(c, 0.45f), Shade(c, 1.5f));
  }
  if (look.translucent)
    for (Color& c : look.slots) c.a = 0.4f;
  return look;
}

Color Materials::SpriteTintFor(std::string_view name) {
  if (Has(name, "Deactive") || Has(name, "Inactive") || Has(name, "Disabled") || Has(name, "Locked")) return {0.50f, 0.53f, 0.58f, 1};
  if (Has(name, "Rewarded") || Has(name, "Ad")) return {0.55f, 0.35f, 0.90f, 1};
  if (Has(name, "Active") || Has(name, "Buy") || Has(name, "Green")) return {0.24f, 0.74f, 0.32f, 1};
  if (Has(name, "Hand") || Has(name, "Finger") || Has(name, "Cursor")) return {1.0f, 0.86f, 0.72f, 0.95f};
  if (Has(name, "Badge") || Has(name, "Close") || Has(name, "Red")) return {0.90f, 0.26f, 0.24f, 1};
  if (Has(name, "Panel") || Has(name, "Background") || Has(name, "Bg") || Has(name, "Frame") || Has(name, "Window"))
    return {0.12f, 0.14f, 0.22f, 0.9f};
  return Hashed(name, 0.5f, 0.4f);
}

const MaterialLook& Materials::Look(const std::string& name) {
  auto it = looks_.find(name);
  if (it == looks_.end()) it = looks_.emplace(name, LookFor(name)).first;
  return it->second;
}

const Color& Materials::SpriteTint(const std::string& name) {
  auto it = tints_.find(name);
  if (it == tints_.end()) it = tints_.emplace(name, SpriteTintFor(name)).first;
  return it->second;
}

}  // namespace engine
