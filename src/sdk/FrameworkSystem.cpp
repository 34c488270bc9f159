/*
 * Forwards advert requests from the event bus to the SDK as its request events, and keeps the
 * level and interstitial facts that the getters answer. Initialize registers the bus handlers and
 * starts a routine that requests the banner after a delay and only then connects to the
 * interstitial hook. Handlers, routine and hook connection are each released separately:
 * DeInitialize releases all three, while OnDestroy itself drops just the hook connection.
 */
#include "src/sdk/FrameworkSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/sdk/ILevel.h"
#include "src/sdk/LevelEvents.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/sdk/KeyboardState.h"
#include "src/sdk/RewardedAdSource.h"
#include "src/sdk/SdkEvents.h"

namespace presswork {

void FrameworkSystem::Initialize() {
  SetGameOpenLoadingPercentageEvent::Create(25).Send();
  BaseSystem::Initialize();
  SetGameOpenLoadingPercentageEvent::Create(40).Send();
  SetGameOpenLoadingPercentageEvent::Create(60).Send();
  ListenEvents();
  SetGameOpenLoadingPercentageEvent::Create(80).Send();
  // The handle is kept so that DeInitialize can stop the routine during its delay; otherwise it
  // could resume after the teardown and connect to the hook again.
  bannerRoutine_ = StartRoutine(ShowBannerWhenStarted());
}

engine::Routine FrameworkSystem::ShowBannerWhenStarted() {
  co_await engine::WaitForSeconds(kBannerDelaySeconds);
  OnShowBanner();
  // An interstitial displayed before this point is not recorded. The lambda captures this, so the
  // token must be kept to disconnect it before the system goes away.
  interstitialShownToken_ = InterstitialDisplayedHook::Get().Connect([this] { OnInterstitialShown(); });
}

void FrameworkSystem::DeInitialize() {
  BaseSystem::DeInitialize();
  RemoveEventListeners();
  StopWatchingInterstitials();
  if (!bannerRoutine_.IsNull()) StopRoutine(bannerRoutine_);
  bannerRoutine_ = {};
}

// A system dying at shut-down is not de-initialised; the hook outlives it and must not keep
// calling into it.
void FrameworkSystem::OnDestroy() {
  BaseSystem::OnDestroy();
  StopWatchingInterstitials();
}

// Token 0 means not connected, so a call before the delay has passed, or a second one when
// OnDestroy follows DeInitialize, does nothing.
void FrameworkSystem::StopWatchingInterstitials() {
  if (interstitialShownToken_ != 0) InterstitialDisplayedHook::Get().Disconnect(interstitialShownToken_);
  interstitialShownToken_ = 0;
}

void FrameworkSystem::Update() {
  if (!KeyboardState::GetKeyDown(DebugKey::F5)) return;
  engine::Log::Error("Key pressed");
  ZephelOnInterRequestedEvent::Create().Send();
}

void FrameworkSystem::ListenEvents() {
  EventManager::RegisterHandler(this, &FrameworkSystem::OnLevelLoaded);
  EventManager::RegisterHandler(this, &FrameworkSystem::OnShowInterstitialAd);
  EventManager::RegisterHandler(this, &FrameworkSystem::OnShowRewardedVideo);
}

// Mirrors ListenEvents: a handler added there needs its line here too.
void FrameworkSystem::RemoveEventListeners() {
  EventManager::UnregisterHandler(this, &FrameworkSystem::OnLevelLoaded);
  EventManager::UnregisterHandler(this, &FrameworkSystem::OnShowInterstitialAd);
  EventManager::UnregisterHandler(this, &FrameworkSystem::OnShowRewardedVideo);
}

// Copies the name instead of keeping LevelData, so LevelName does not depend on the level object
// living on. A notice without level data leaves the name empty.
void FrameworkSystem::OnLevelLoaded(LevelLoadedEvent& e) {
  currentLevelIndex = e.CurrentLevelIndex;
  highestLevelNumber = e.HighestLevelIndex;
  // A level's identifier is its name.
  levelName = e.LevelData ? e.LevelData->ID() : std::string();
}

void FrameworkSystem::OnShowInterstitialAd(ShowInterstitialAdEvent&) { ZephelOnInterRequestedEvent::Create().Send(); }

void FrameworkSystem::OnShowRewardedVideo(ShowRewardedVideoEvent& e) {
  // Copied, not moved: handlers registered before this one still get the record afterwards.
  ZephelOnRewardedRequestedEvent::Create(e.SenderName, e.OnCompletedCallback, e.OnFailedCallback, e.OnSkipCallback,
                                         e.OnEditorCallback)
      .Send();
}

bool FrameworkSystem::IsRewardedReady() const { return rewardedAdSource_ && rewardedAdSource_->IsRewardedReady(); }

void FrameworkSystem::OnInterstitialShown() { _lastTimeInterIsShown = static_cast<float>(engine::Time::GameTime()); }

void FrameworkSystem::OnShowBanner() { ZephelOnBannerRequestedEvent::Create().Send(); }

}  // namespace presswork
