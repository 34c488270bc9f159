/*
 * Measures the gap between the saved last-seen time and now and, when it is long enough, starts a
 * routine that announces it once the game is playing. While showedPanel is false, Update leaves
 * dateTime alone, so the absence keeps its starting point. A non-null offerRoutine_ stops a return
 * from the background from starting a second offer.
 */
#include "src/economy/OfflineEarningSystem.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "src/app/states/GameStateSystem.h"
#include "src/economy/OfflineEarningEvents.h"
#include "src/framework/events/EventManager.h"

namespace presswork {

void OfflineEarningSystem::VisitSavedFields(SavedFieldVisitor& v) {
  v.Field("Vantor.OfflineEarningSaverKey.DateTime", dateTime);
  v.Field("Vantor.OfflineEarningSaverKey.EarningValue", earningValue);
}

DateTime OfflineEarningSystem::UtcNow() {
  return DateTime::FromUnixSeconds(engine::Engine::Get().GetPlatform().UtcNow(), DateTimeKind::Utc);
}

void OfflineEarningSystem::UpdateTime() {
  // Part minutes are dropped: 299 s gives 4, 300 s gives 5. The limits are tested before the cast
  // because converting an out-of-range double to uint32_t is undefined.
  const double minutes = std::floor(UtcNow().SecondsSince(dateTime) / 60);
  // A clock set backwards gives a negative span; it counts as no time away.
  if (!(minutes > 0))
    _lastUpdateValue = 0;
  else if (minutes >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
    _lastUpdateValue = std::numeric_limits<uint32_t>::max();
  else
    _lastUpdateValue = static_cast<uint32_t>(minutes);
}

void OfflineEarningSystem::Initialize() {
  BaseSystem::Initialize();
  CheckAbsence();
}

void OfflineEarningSystem::CheckAbsence() {
  // Before the first launch is recorded there is nothing to measure from.
  const bool firstLaunch = dateTime.Ticks() == DateTime::MinTicks;
  UpdateTime();
  if (static_cast<float>(_lastUpdateValue) >= minumumMinutes && !firstLaunch) {
    showedPanel = false;
    offerRoutine_ = StartRoutine(OfferRoutine());
  } else {
    // On a first launch this lets Update record the first last-seen time.
    showedPanel = true;
  }
}

void OfflineEarningSystem::OnApplicationPause(bool paused) {
  // An offer still waiting measures the whole absence when it runs.
  if (paused || !offerRoutine_.IsNull() || !IsSystemInitialized()) return;
  CheckAbsence();
}

void OfflineEarningSystem::DeInitialize() {
  if (!offerRoutine_.IsNull()) StopRoutine(offerRoutine_);
  offerRoutine_ = {};
  BaseSystem::DeInitialize();
}

void OfflineEarningSystem::OnEnable() {
  EventManager::RegisterHandler(this, &OfflineEarningSystem::OnUpgradeMaxOfflineEarning);
}

void OfflineEarningSystem::OnDisable() {
  EventManager::UnregisterHandler(this, &OfflineEarningSystem::OnUpgradeMaxOfflineEarning);
}

void OfflineEarningSystem::Update() {
  if (showedPanel) dateTime = UtcNow();
}

bool OfflineEarningSystem::CanOffer() {
  GameStateSystem* states = Vantor::GetSystem(_gameStateSystem);
  return states && states->IsGamePlaying();
}

engine::Routine OfflineEarningSystem::OfferRoutine() {
  co_await engine::WaitUntil([this] { return CanOffer(); });
  // Measured again because the wait for play has lengthened the absence.
  UpdateTime();
  ShowOfflineEarningPopUpEvent::Create(static_cast<float>(_lastUpdateValue)).Send();
  UpdateTime();
  // With the default cap of 240, 300 minutes count as 240, while 120 make Earning pay half the
  // full budget.
  activeMinutes = std::fmin(maximumMinutes, static_cast<float>(_lastUpdateValue));
  // Set only after the last measurement, since Update then moves dateTime to now.
  showedPanel = true;
  // A null handle lets the next return from the background check again.
  offerRoutine_ = {};
}

void OfflineEarningSystem::OnUpgradeMaxOfflineEarning(UpgradeMaxOfflineEarningEvent& e) {
  // Replaces the previous value instead of adding to it.
  earningValue = e.EarningValue;
}

}  // namespace presswork
