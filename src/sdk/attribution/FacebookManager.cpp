/*
 * Keeps the social SDK's state in memory. Initialize and the tracking answer both end in
 * SetFacebookSettings, so whichever comes last decides the tracking flags.
 */
#include "src/sdk/attribution/FacebookManager.h"

#include "engine/routine/Awaitables.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {

engine::Task<> FacebookManager::Initialize() {
  if (initialized_) {
    OnInitialized(true);
    co_return;
  }
  // Cleared before the call because OnInitialized sets it; clearing it afterwards would leave the
  // loop below waiting forever.
  answered_ = false;
  // The local SDK answers at once; a real one answers on a later frame, hence the wait.
  OnInitialized(!failNext_);
  // The forced failure is used up by one attempt, so the next call can succeed.
  failNext_ = false;
  while (!answered_) co_await engine::NextFrame();
}

void FacebookManager::OnInitialized(bool initialized) {
  answered_ = true;
  if (!initialized) {
    ZephelLogger::Attribution("Failed to Initialize the Facebook SDK!");
    return;
  }
  SetFacebookSettings(true);
  appEvents_.emplace_back(kActivateAppEvent);
  initialized_ = true;
  ZephelLogger::Attribution("Facebook SDK is initialized.");
}

void FacebookManager::SetFacebookSettings(bool attEnabled) {
  settings_.advertiserTracking = attEnabled;
  settings_.autoLogAppEvents = true;
  settings_.advertiserIdCollection = attEnabled;
  settings_.dataProcessingOptions = {"LDU"};
  settings_.country = 0;
  settings_.state = 0;
}

void FacebookManager::OnAttStatusChanged(std::string_view, bool attStatus) { SetFacebookSettings(attStatus); }

void FacebookManager::SetExternalId(std::string_view externalId) {
  // An id that arrives before a successful start is dropped, not kept for later.
  if (initialized_) userId_ = std::string(externalId);
}

}  // namespace presswork
