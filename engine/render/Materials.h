#pragma once
// The colours of the procedural materials, chosen by material name. A name carries a currency
// look (Money, Crypto, ThirdCurrency, FourthCurrency, Gold) and a role (a sheet tier, a press
// or print machine, a roll, a band, a town), and the look gives each role its palette: paper
// green for Money, orange on charcoal for Crypto, royal purple and gold for the third currency,
// teal and pink for the fourth. Names no rule knows get a mid-bright colour hashed from the
// name, so an unknown part stays visible and keeps its colour from run to run. GL-free.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

enum class CurrencyLook : uint8_t { Neutral, Money, Crypto, Third, Fourth, Gold };

struct MaterialLook {
  // Indexed by MaterialSlot: body, accent, dark, glow. The glow slot is drawn unlit.
  std::array<Color, 4> slots;
  float bodyEmission = 0;  // 0 lit .. 1 unlit for the body slot
  bool translucent = false;
  bool stripes = false;  // a scrolling stripe pattern (belts)

  Color SlotColor(MaterialSlot s) const { return slots[static_cast<size_t>(s)]; }
};

class Materials {
 public:
  // Cached per name: the rules run once per distinct name.
  const MaterialLook& Look(const std::string& materialName);
  static MaterialLook LookFor(std::string_view materialName);
  static CurrencyLook CurrencyOf(std::string_view name);

  // The tint of a UI sprite drawn as a plain rounded panel (no icon of its own): states and
  // roles read from the name (active, inactive, panel, hand), anything else a light tint.
  const Color& SpriteTint(const std::string& spriteName);
  static Color SpriteTintFor(std::string_view spriteName);

 private:
  std::unordered_map<std::string, MaterialLook> looks_;
  std::unordered_map<std::string, Color> tints_;
};

}  // namespace engine
