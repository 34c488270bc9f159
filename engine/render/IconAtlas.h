#pragma once
// The interface's icons, drawn procedurally at start (no image files): currency symbols, the
// trophy, population, tickets, a badge, a pointing hand, a rounded panel that stretches over
// buttons, and everyday pictograms (a clock, a sheet of paper, a gear, tools, ...) for menus. Inline sprites in texts use the icon numbers below (<sprite=N>) or their names
// (<sprite name="Gold">); Image components use the same names, with or without an "Icons/"
// folder. GL-free: the renderer copies the painted cells into its texture.

#include <cstdint>
#include <string_view>

namespace engine {

class IconAtlas {
 public:
  static constexpr int kCell = 64;  // pixels per square icon
  enum Icon : int {
    kTrophy = 0,
    kMoney = 1,
    kGold = 2,
    kCrypto = 3,
    kDiamond = 4,
    kPopulation = 5,
    kThirdCurrency = 6,
    kFourthCurrency = 7,
    kSkipTicket = 8,
    kBadge = 9,
    kHand = 10,
    kPanel = 11,  // white rounded rectangle, tinted by the image's colour
    kClock = 12,
    kPaper = 13,
    kGear = 14,
    kWrench = 15,
    kDrop = 16,
    kBox = 17,
    kPersonPlus = 18,
    kDumbbell = 19,
    kBook = 20,
    kShoe = 21,
    kLightning = 22,
    kCoins = 23,
    kBricks = 24,
    kArrowUp = 25,
    kCount = 26
  };
  // Cells a row in the painted atlas.
  static constexpr int kPerRow = 16;
  static constexpr int kRows = (kCount + kPerRow - 1) / kPerRow;

  // The icon a sprite name draws, or -1 if the name is not an icon.
  static int IndexOfName(std::string_view spriteName);
  // True for icon numbers that <sprite=N> may name.
  static bool Valid(int index) { return index >= 0 && index < kCount; }
  // Paints every icon as straight-alpha RGBA into a buffer of `stride` pixels a row: kPerRow
  // cells side by side from (x, y), then the next row of cells below, pixel rows top to bottom.
  static void Paint(uint8_t* rgba, int stride, int x, int y);
  // Paints one icon's cell with its top-left pixel at (x, y): a renderer paints each icon when
  // it is first drawn rather than all of them before its first frame.
  static void PaintIcon(int icon, uint8_t* rgba, int stride, int x, int y);
};

}  // namespace engine
