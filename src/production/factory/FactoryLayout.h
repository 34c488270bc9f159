#pragma once
// Where the factory stands in the world. Lanes run along +z from the money rolls at z = 0 to
// the end of the band, 52 money sheets further on, where sheets fall onto the pallets; press
// machines stand one after another across the lanes. The fixed camera points look at these:
// the first press machine near z 15.5, the currency-switch button near z 120.7, and the meta
// layer to the side around x 55-90.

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
inline constexpr float kPressHeadDown = 1.6f;

inline constexpr float kBandLength = 52 * 2.3f;  // 52 money sheets of 2.3
inline constexpr float kPalettesZ = kBandLength + 4.5f;
inline constexpr float kPalettesY = -0.8f;

inline constexpr engine::Vector3 kCurrencyTurnButton{8.5f, 1.5f, 120.7f};

// An overview of the whole floor from behind the money rolls, until the camera follows the
// player's finger: every machine and button along the lanes is in view.
inline constexpr engine::Vector3 kOverviewCamera{3.4f, 78, -28};
inline constexpr engine::Vector3 kOverviewTarget{3.4f, 0, 64};

inline float PressMachineZ(int index) { return kFirstPressMachineZ + kPressMachineSpacing * static_cast<float>(index); }

}  // namespace presswork::FactoryLayout
