#pragma once
// The battery saver: a saved choice that caps the frame rate at 30 frames a second (a phone runs
// cooler, a laptop on battery longer). The settings pop-up's toggle reads BatterySaverOn() and
// calls SetBatterySaver(); the clients pace their frames by engine::Application's target.

#include <string_view>

namespace presswork {

inline constexpr std::string_view kBatterySaverPrefsKey = "BatterySaver";
inline constexpr int kBatterySaverFrameRate = 30;

bool BatterySaverOn();  // off until chosen
// Saves the choice and applies the cap at once.
void SetBatterySaver(bool on);
// The frame rate the device would run at, capped while the saver is on.
int CappedFrameRate(int deviceFrameRate);

}  // namespace presswork
