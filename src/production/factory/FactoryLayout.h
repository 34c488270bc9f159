#pragma once
// Where the factory stands in the world. Lanes run along +z from the money rolls at z = 0 to
// the end of the band, 52 money sheets further on, where sheets fall onto the pallets; press
// machines stand one after another across the lanes. The camera's fixed points look at these:
// the first press machine near z 15.5 and the currency-switch button near z 120.7.

#include "engine/math/Vector.h"

namespace presswork::FactoryLayout {

// The sheet layer: the print ray's mask is 1 << kSheetLayer.
inline constexpr int kSheetLayer = 7;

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

inline constexpr engine::Vector3 kCurrencyTurnButton{8.5f, 1.5f, 120.7f};

// The level camera looks from the +x side toward -x, pitched down: the lanes run across the
// screen (money rolls on the left), the town lies beyond them at negative x. Its target starts
// at the factory view, which frames the first press machine; the area lets it fly over the
// town and out to the far end of the floor, and the height path lifts it as it backs away.
inline constexpr engine::Vector3 kCameraEulerAngles{50, -90, 0};
inline constexpr engine::Vector3 kFactoryView{15.57982f, 17.09768f, 15.53244f};
// The x of what the factory view is made to show, the first press machine's buy buttons; other
// points are framed from the same distance.
inline constexpr float kFactoryViewFloorX = 3.0f;
inline constexpr float kCameraAreaMinX = -30, kCameraAreaMaxX = 62;
inline constexpr float kCameraAreaMinZ = 3, kCameraAreaMaxZ = 125;
// x and height; the points lie at one z, so only x and height decide the nearest.
inline constexpr engine::Vector2 kCameraHeightPath[] = {{-30, 17}, {-10, 17}, {15.57982f, 17.09768f},
                                                         {30, 22}, {45, 28}, {62, 33.6f}};

inline float PressMachineZ(int index) { return kFirstPressMachineZ + kPressMachineSpacing * static_cast<float>(index); }

}  // namespace presswork::FactoryLayout
