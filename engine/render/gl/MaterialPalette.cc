/*
 * Derives colours and box sizes from names and remembers the answers. Material names are matched
 * by prefix, mesh names exactly and sprite names by substring, all case-sensitively and in a fixed
 * order where the first hit wins. Material and sprite names without a match get a colour computed
 * from a hash of the name, and unmatched meshes a unit box. The static functions do the matching;
 * the member functions wrap them with one map per kind of name.
 */
#include "engine/render/gl/MaterialPalette.h"

#include <cstdint>

namespace engine::gl {
namespace {

struct PrefixLook {
  std::string_view prefix;
  Color color;
};

// First match wins, so longer prefixes come before shorter ones that they extend.
constexpr PrefixLook kLooks[] = {
    {"Sheet", {0.36f, 0.72f, 0.38f, 1}},
    {"Money_Tier", {0.36f, 0.72f, 0.38f, 1}},
    {"Money", {0.36f, 0.72f, 0.38f, 1}},
    {"Crypto", {0.95f, 0.62f, 0.16f, 1}},
    {"Bitcoin", {0.95f, 0.62f, 0.16f, 1}},
    {"GoldBar", {0.98f, 0.78f, 0.18f, 1}},
    {"Gold", {0.98f, 0.78f, 0.18f, 1}},
    {"PressMachine_", {0.62f, 0.66f, 0.72f, 1}},
    {"PressMachine", {0.62f, 0.66f, 0.72f, 1}},
    {"PressHead", {0.45f, 0.48f, 0.54f, 1}},
    {"PrintMachine", {0.30f, 0.46f, 0.78f, 1}},
    {"Band", {0.16f, 0.17f, 0.20f, 1}},
    {"Wall", {0.55f, 0.57f, 0.60f, 1}},
    {"Locked", {0.30f, 0.30f, 0.33f, 1}},
    {"Pallet", {0.64f, 0.46f, 0.27f, 1}},
    {"Boost", {0.20f, 0.85f, 0.95f, 1}},
    {"Knife", {0.80f, 0.82f, 0.86f, 1}},
    {"Slice", {0.48f, 0.50f, 0.56f, 1}},
    {"Roll", {0.85f, 0.88f, 0.82f, 1}},
};

// Matched on the whole name, unlike the prefixes above, so SheetPlate does not pick up the size of
// Sheet.
struct MeshBox {
  std::string_view name;
  Vector3 size;
};

// Sizes in the part's local units, as the floor's layout expects them: lanes one unit apart,
// sheets 2.3 long, the band's floor cut into twelve segments of its 119.6.
constexpr MeshBox kBoxes[] = {
    {"Sheet", {0.9f, 0.035f, 2.2f}},
    {"GoldBar", {0.6f, 0.25f, 1.1f}},
    {"SheetPlate", {0.5f, 0.01f, 0.5f}},
    {"BandSegment", {1.0f, 0.1f, 119.6f / 12}},
    {"SideWall", {0.1f, 0.4f, 119.6f}},
    {"LockedLane", {0.9f, 0.05f, 119.6f}},
    {"FakeBand", {1.0f, 0.1f, 119.6f}},
    {"BoostStrip", {0.9f, 0.02f, 119.6f}},
    {"MoneyRoll", {1.0f, 0.8f, 0.8f}},
    {"RollPart", {1.05f, 0.5f, 0.5f}},
    {"PressMachine", {0.6f, 3.2f, 1.2f}},
    {"PressHead", {0.8f, 0.3f, 0.9f}},
    {"PrintMachineWide", {0.9f, 0.5f, 0.8f}},
    {"PrintMachinePart", {0.9f, 0.2f, 0.8f}},
    {"PrintMachine", {0.7f, 0.5f, 0.7f}},
    {"Pallet", {1.0f, 0.12f, 2.4f}},
    {"SliceHead", {5.0f, 0.25f, 0.5f}},
    {"Knife", {0.05f, 0.4f, 0.6f}},
};

// 32-bit FNV-1a. The result depends on the bytes of the name alone, which is what keeps a hashed
// colour the same between runs.
uint32_t Fnv1a(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    // Without the cast, a char above 127 would be sign-extended where char is signed and would
    // change the upper bits too, giving other colours on other platforms.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace

MaterialLook MaterialPalette::LookFor(std::string_view name) {
  MaterialLook look;
  // Tested apart from the colour, so a name such as Wall_Transparent gets the Wall colour and is
  // translucent as well.
  look.translucent = name.find("Transparent") != std::string_view::npos;
  bool found = false;
  for (const PrefixLook& entry : kLooks) {
    // A name shorter than the prefix is clipped by substr and simply fails to compare equal.
    if (name.substr(0, entry.prefix.size()) == entry.prefix) {
      look.color = entry.color;
      found = true;
      break;
    }
  }
  if (!found) {
    // Mid-bright colours only, so no part vanishes into the background or glares.
    const uint32_t h = Fnv1a(name);
    // One byte of the hash per channel, mapped to 0.3 to 0.8: a byte of 51 gives 0.3 + 0.5 * 0.2 =
    // 0.4.
    look.color = {0.3f + 0.5f * static_cast<float>(h & 0xFF) / 255.0f,
                  0.3f + 0.5f * static_cast<float>((h >> 8) & 0xFF) / 255.0f,
                  0.3f + 0.5f * static_cast<float>((h >> 16) & 0xFF) / 255.0f, 1};
  }
  // Applied last because both the table and the hashed colour set alpha to 1.
  if (look.translucent) look.color.a = 0.35f;
  return look;
}

Vector3 MaterialPalette::BoxSizeFor(std::string_view mesh) {
  for (const MeshBox& entry : kBoxes)
    if (mesh == entry.name) return entry.size;
  return Vector3::One();
}

Color MaterialPalette::SpriteTintFor(std::string_view name) {
  auto has = [&](std::string_view part) { return name.find(part) != std::string_view::npos; };
  // The order of these tests decides names that hold several words: a locked panel turns grey here
  // before the panel test, and GoldPanel gets the panel colour, not gold. Inactive cannot match
  // Active below, since the case differs.
  if (has("Deactive") || has("Inactive") || has("Disabled") || has("Locked")) return {0.52f, 0.54f, 0.58f, 1};
  if (has("Active") || has("Buy") || has("Green")) return {0.27f, 0.72f, 0.33f, 1};
  if (has("Hand") || has("Finger") || has("Cursor")) return {1.0f, 0.86f, 0.72f, 0.9f};
  if (has("Panel") || has("Background") || has("Bg") || has("Frame") || has("Window")) return {0.12f, 0.14f, 0.22f, 0.88f};
  if (has("Gold")) return {0.98f, 0.78f, 0.18f, 1};
  if (has("Money") || has("Cash") || has("Dollar")) return {0.36f, 0.72f, 0.38f, 1};
  if (has("Close") || has("Red")) return {0.85f, 0.28f, 0.25f, 1};
  const uint32_t h = Fnv1a(name);
  // The same hashing as for materials but in the lighter range 0.45 to 0.85.
  return {0.45f + 0.4f * static_cast<float>(h & 0xFF) / 255.0f, 0.45f + 0.4f * static_cast<float>((h >> 8) & 0xFF) / 255.0f,
          0.45f + 0.4f * static_cast<float>((h >> 16) & 0xFF) / 255.0f, 1};
}

// The name is evaluated on a miss only. References into an unordered_map survive rehashing, so a
// returned colour stays valid while later names are added; the two lookups below rely on the same
// rule.
const Color& MaterialPalette::SpriteTint(const std::string& name) {
  auto it = tints_.find(name);
  if (it == tints_.end()) it = tints_.emplace(name, SpriteTintFor(name)).first;
  return it->second;
}

const MaterialLook& MaterialPalette::Look(const std::string& name) {
  auto it = looks_.find(name);
  if (it == looks_.end()) it = looks_.emplace(name, LookFor(name)).first;
  return it->second;
}

const Vector3& MaterialPalette::BoxSize(const std::string& name) {
  auto it = sizes_.find(name);
  if (it == sizes_.end()) it = sizes_.emplace(name, BoxSizeFor(name)).first;
  return it->second;
}

}  // namespace engine::gl
