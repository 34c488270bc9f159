#pragma once
// The player's accumulated play time, in two measures: real time (adverts included) and game
// time (a full-screen advert sets the time scale to 0, so its time is not counted); and the
// local dates of the first and of the current login, from which the rating request picks its
// day. All four are saved.
//
// Play time counts in double seconds: a float stops gaining a 60th of a second once it passes
// 262 144 s (about three days of play) and drifts well before. Saves hold it as a double; a save
// written when it was a float still loads.

#include "engine/core/Object.h"
#include "src/framework/save/DateTime.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class RemoteConfigurationSystem;

class TimeSystem : public BaseSystem<TimeSystem> {
 public:
  double TimeWithoutAds() const { return timeWithoutAds; }
  double TimeWithAds() const { return timeWithAds; }
  // Local dates (midnight, kind Local); the minimum date until the first login was recorded.
  DateTime FirstApplicationLoginDateTime() const { return firstApplicationLoginDateTime; }
  DateTime ApplicationLoginDateTime() const { return applicationLoginDateTime; }

  // Day of the year, 1 for 1 January; the year's length follows the Gregorian calendar.
  static int DayOfYear(DateTime date);

  void OnEnable() override { DayCheck(); }
  void Update() override;
  void VisitSavedFields(SavedFieldVisitor& v) override;
  void PostLoad() override;

 private:
  // Records today's login (and the first one) and sends RateUsShowDayEvent on the target day.
  void DayCheck();
  RemoteConfigurationSystem* RemoteConfiguration();

  double timeWithoutAds = 0;
  double timeWithAds = 0;
  DateTime firstApplicationLoginDateTime;
  DateTime applicationLoginDateTime;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
};

}  // namespace presswork
