#pragma once
// A rewarded button's request, the same for every sender: with a skip ticket in the wallet the
// ticket note pops up where the button shows first (the SDK then spends the ticket instead of an
// advert); the request goes out under the sender's name; only its completion grants. When no
// advert can be shown after all (none loaded, or it failed to display) the player is told
// "No video available" in a toast.

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace presswork {

struct RewardedRequestPlace {
  const engine::RectTransform* rect = nullptr;  // a HUD or pop-up button
  std::optional<engine::Vector3> worldPoint;    // a world button
};

inline constexpr const char* kNoVideoAvailableText = "No video available";

// completedAlsoAsEditor: the completion goes along as the editor callback too, as the world
// buttons, the investor and the offline pop-up send it.
void SendRewardedRequest(const std::string& senderName, std::function<void()> completed, RewardedRequestPlace place,
                         bool completedAlsoAsEditor = false);

// The toast that no advert could be shown.
void ShowNoVideoAvailable();

}  // namespace presswork
