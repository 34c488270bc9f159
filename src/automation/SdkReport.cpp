/*
 * Reports the SDK's state and taps the consent window for a new player. One helper decides which
 * SDK window is waiting, and both the `window` field and SdkWaitsForPlayer use it, so the two
 * answer by the same rule.
 */
#include "src/automation/SdkReport.h"

#include <nlohmann/json.hpp>

#include "src/automation/Finger.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/attribution/ATTManager.h"
#include "src/sdk/attribution/GDPRManager.h"
#include "src/sdk/core/ZephelCore.h"
#include "src/sdk/core/ZephelLocator.h"
#include "src/sdk/forcedupdate/ForcedUpdateManager.h"

namespace presswork::automation {
namespace {

// Consent comes first: with both windows shown, "GdprWindow" is the answer.
const char* WaitingWindow() {
  if (const auto* gdpr = ZephelLocator::FindExisting<GDPRManager>(); gdpr && gdpr->IsWindowShown()) return "GdprWindow";
  if (const auto* update = ZephelLocator::FindExisting<ForcedUpdateManager>(); update && update->IsWindowShown())
    return "ForcedUpdateWindow";
  return nullptr;
}

}  // namespace

void ReportSdk(nlohmann::json& state) {
  const ATTManager* att = ZephelLocator::FindExisting<ATTManager>();
  const ForcedUpdateManager* update = ZephelLocator::FindExisting<ForcedUpdateManager>();
  const char* window = WaitingWindow();
  // Null marks a manager that does not exist yet. Both sides of each choice are wrapped as JSON
  // because the conditional operator needs a common type.
  state["sdk"] = {{"initialized", ZephelCore::IsInitialized()},
                  {"packages", ZephelCore::FinishedPackages()},
                  {"sessionCount", Analytics::SessionCount()},
                  {"consent", GDPRManager::HasAgreed()},
                  {"window", window ? nlohmann::json(window) : nlohmann::json(nullptr)},
                  {"tracking", att ? nlohmann::json(att->Status()) : nlohmann::json(nullptr)},
                  {"minPlayableVersion", update ? nlohmann::json(update->MinPlayableVersion()) : nlohmann::json(nullptr)}};
}

bool SdkWaitsForPlayer() { return WaitingWindow() != nullptr; }

// False covers a missing manager, a hidden window and a button no finger can reach. True says only
// that the tap was sent; whether consent was recorded shows in the `consent` field.
bool TapConsentAgree(engine::Engine& engine, double frameStep) {
  const auto* gdpr = ZephelLocator::FindExisting<GDPRManager>();
  if (!gdpr || !gdpr->IsWindowShown()) return false;
  const std::optional<engine::Vector2> point = TouchPointOf(kConsentAgreePath, nullptr);
  if (!point) return false;
  Tap(engine, *point, frameStep);
  return true;
}

}  // namespace presswork::automation
