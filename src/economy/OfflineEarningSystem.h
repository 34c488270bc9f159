#pragma once
// Income while the game is closed. The system remembers the last moment the player was in the
// game (saved, UTC); at start-up it measures the absence once and, when it is at least
// minumumMinutes long and not a first launch, offers it as soon as the game is playing (a
// rewarded advert is not waited for: the plain claim needs none). The income is not simulated: a currency's offline amount is its
// current per-second income (written by the per-second panel) times a budget of earningValue
// seconds scaled by the minutes away, capped at maximumMinutes.
//
// The last-seen time is frozen from start-up until the offer has run or was not needed, so the
// absence is measured once per launch (and survives a save made meanwhile); afterwards it
// follows the clock every frame. A clock set backwards counts as no time away.
//
// A phone app is seldom closed: it is sent to the background and brought back. Coming back after
// at least minumumMinutes is an absence too, measured and offered by the same rules as at
// start-up (the last-seen time stopped following the clock while the game was paused).

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "src/framework/save/DateTime.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class GameStateSystem;
struct UpgradeMaxOfflineEarningEvent;

class OfflineEarningSystem : public BaseSystem<OfflineEarningSystem> {
 public:
  // Recomputes and answers the whole minutes since the last-seen time.
  uint32_t CurrentMinute() {
    UpdateTime();
    return _lastUpdateValue;
  }
  // Whole minutes from the last-seen time to now; a negative span counts as 0.
  void UpdateTime();

  // earningValue x the currency's per-second income x activeMinutes / maximumMinutes.
  float GetMoneyEarningValue() const { return Earning(CurrecyMoneySecondsValue); }
  float GetGoldEarningValue() const { return Earning(CurrecyGoldSecondsValue); }
  float GetCryptoEarningValue() const { return Earning(CurrencyCryptoSecondsValue); }
  float GetThirdCurrencyEarningValue() const { return Earning(CurrencyThirdCurrencySecondsValue); }
  float GetFourthCurrencyEarningValue() const { return Earning(CurrencyFourthCurrencySecondsValue); }

  // Live per-second incomes of the session (not saved).
  void SetCurrecyMoneySecondsValue(float v) { CurrecyMoneySecondsValue = v; }
  void SetCurrecyGoldSecondsValue(float v) { CurrecyGoldSecondsValue = v; }
  void SetCurrencyCryptoSecondsValue(float v) { CurrencyCryptoSecondsValue = v; }
  void SetCurrencyThirdCurrencySecondsValue(float v) { CurrencyThirdCurrencySecondsValue = v; }
  void SetCurrencyFourthCurrencySecondsValue(float v) { CurrencyFourthCurrencySecondsValue = v; }
  float GetCurrecyMoneySecondsValue() const { return CurrecyMoneySecondsValue; }
  float GetCurrecyGoldSecondsValue() const { return CurrecyGoldSecondsValue; }
  float GetCurrencyCryptoSecondsValue() const { return CurrencyCryptoSecondsValue; }
  float GetCurrencyThirdCurrencySecondsValue() const { return CurrencyThirdCurrencySecondsValue; }
  float GetCurrencyFourthCurrencySecondsValue() const { return CurrencyFourthCurrencySecondsValue; }

  // The last moment seen in the game; the minimum date before the first launch was recorded.
  DateTime LastSeenDateTime() const { return dateTime; }
  float EarningValue() const { return earningValue; }
  uint32_t LastUpdateValue() const { return _lastUpdateValue; }
  bool ShowedPanel() const { return showedPanel; }
  float ActiveMinutes() const { return activeMinutes; }
  float MinimumMinutes() const { return minumumMinutes; }
  float MaximumMinutes() const { return maximumMinutes; }

  // The start-up check.
  void Initialize() override;
  void DeInitialize() override;
  // The offline-earning menu upgrade is heard while the system is enabled.
  void OnEnable() override;
  void OnDisable() override;
  // Once the check is done, the last-seen time follows the clock.
  void Update() override;
  // Coming back from the background measures the time away.
  void OnApplicationPause(bool paused) override;
  void VisitSavedFields(SavedFieldVisitor& v) override;

 private:
  float Earning(float perSecond) const { return earningValue * perSecond * activeMinutes / maximumMinutes; }
  // Offers the absence since the last-seen time when it is long enough; else follows the clock.
  void CheckAbsence();
  engine::Routine OfferRoutine();
  bool CanOffer();
  void OnUpgradeMaxOfflineEarning(UpgradeMaxOfflineEarningEvent& e);
  static DateTime UtcNow();

  float CurrecyMoneySecondsValue = 0;
  float CurrecyGoldSecondsValue = 0;
  float CurrencyCryptoSecondsValue = 0;
  float CurrencyThirdCurrencySecondsValue = 0;
  float CurrencyFourthCurrencySecondsValue = 0;
  DateTime dateTime;
  float earningValue = 600;
  uint32_t _lastUpdateValue = 0;
  bool showedPanel = false;
  float activeMinutes = 0;
  float minumumMinutes = 5;
  float maximumMinutes = 240;
  engine::Ref<GameStateSystem> _gameStateSystem;
  engine::RoutineHandle offerRoutine_;
};

}  // namespace presswork
