#pragma once
// The publishing SDK as the automation sees it: the `sdk` section of the state, and the touch a
// new player gives the consent window.

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace presswork::automation {

// Where a finger agrees to the consent and asks for the update.
inline constexpr const char* kConsentAgreePath = "GdprWindow/Panel/AgreeButton";
inline constexpr const char* kUpdateButtonPath = "ForcedUpdateWindow/Panel/UpdateButton";

// `sdk`: `initialized`, `packages` (in the order they finished), `sessionCount`, `consent`
// (whether the player has agreed), `window` (the SDK window waiting for the player:
// "GdprWindow", "ForcedUpdateWindow" or null), `tracking` and `minPlayableVersion`.
void ReportSdk(nlohmann::json& state);

// Whether the SDK's start waits for the player (the consent or the update window shows).
bool SdkWaitsForPlayer();

// Taps the consent window's agree button where a finger would, when it shows and a finger can
// touch it; true when it tapped.
bool TapConsentAgree(engine::Engine& engine, double frameStep);

}  // namespace presswork::automation
