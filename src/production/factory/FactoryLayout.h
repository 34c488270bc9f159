#pragma once
// Where the factory stands in the world. Lanes run along +z from the money rolls at z = 0 to
// the end of the band, 52 money sheets further on, where sheets fall onto the pallets; press
// machines stand one after another across the lanes. The camera's fixed points look at these:
// the first press machine near z 15.5 and the currency-switch button near z 120.7.

#include "engine/math/Vector.h"
#include "src/app/input/WorldUI_InputHandler.h"

namespace presswork::FactoryLayout {

// The sheet layer: the print ray's mask is 1 << kSheetLayer; touches pass through it.
inline constexpr int kSheetLayer = presswork::WorldUI_InputHandler::kPassThroughLayer;

inline constexpr int kPressMachineCount = 15;
inline constexpr float kFirstPressMachineZ = 15.5f;
inline constexpr float kPressMachineSpacing = 6.6f;

// Band manager's local x for money-wide lanes: width * 0.5 + 0.918 with width 1.
inline constexpr float kBandManagerX = 1.418f;
// Press machines stand so that their print heads (at width * 0.539 + lane) sit over the lanes.
inline constexpr float kPressMachineX = kBandManagerX - 0.539f;
inline constexpr float kSliceMachineX = kBandManagerX - 0.53f;
inline constexpr float kPrintHeadHeight = 1.2f;
inline constexpr float kPressHeadUp = 2.6f;
// At the bottom of its stroke the press head's striking face meets the sheets on the belts.
inline constexpr float kPressHeadDown = 0.28f;

inline constexpr float kBandLength = 52 * 2.3f;  // 52 money sheets of 2.3
inline constexpr float kPalettesZ = kBandLength + 4.5f;
inline constexpr float kPalettesY = -0.8f;

// Along the lanes from their press machine: the print machines' buttons (every other lane's
// further back by the stagger), and the press machine's upgrade button beyond the lanes, back
// along them clear of the print machines' labels. A machine's buttons fit in the strip of floor
// a phone held upright shows.
inline constexpr float kPrintButtonZ = -1.5f;
inline constexpr float kPrintButtonStagger = 1.7f;
inline constexpr engine::Vector3 kPressUpgradeButton{-1.4f, 1.2f, -2.5f};  // from the press machine
// The press machine's unlock button stands over the first lane where the machine will print,
// off the middle of the screen, which the first touch of a session (that starts the game) meets.
inline constexpr engine::Vector3 kPressUnlockButton{0.539f, 1.2f, kPrintButtonZ};  // from the machines' row
// A print machine's label shows what a sheet is worth; it stands past the machine along the
// lane, where no button is.
inline constexpr engine::Vector3 kPrintLabel{0, 0.9f, 0.9f};

// Beside the gold lane, where the framing of the turn's look keeps it clear of the bottom bar.
inline constexpr engine::Vector3 kCurrencyTurnButton{6.5f, 1.5f, 120.7f};

// The level camera looks from the +x side toward -x, pitched down steeply enough that machines
// read from above: the lanes run across the screen (money rolls on the left), the town lies
// beyond them at negative x. Its target starts at the factory view, which frames the first press
// machine (the camera rides it at the mount offset of the camera data); the area lets it fly over
// the town and out past the floor, and the height path of the camera data lifts it as it backs
// away and over the town so that a row of buildings fits.
inline constexpr engine::Vector3 kCameraEulerAngles{60, -90, 0};
inline constexpr engine::Vector3 kFactoryView{15.57982f, 17.09768f, 15.53244f};
// The x of what the factory view is made to show, the first press machine's buy buttons; other
// points are framed from the same distance.
inline constexpr float kFactoryViewFloorX = 3.0f;
inline constexpr float kCameraAreaMinX = -13, kCameraAreaMaxX = 62;
inline constexpr float kCameraAreaMinZ = 3, kCameraAreaMaxZ = 125;

inline float PressMachineZ(int index) { return kFirstPressMachineZ + kPressMachineSpacing * static_cast<float>(index); }

}  // namespace presswork::FactoryLayout
