#include "src/economy/TimeSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "src/economy/TimeEvents.h"
#include "src/framework/save/SaveSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {
namespace {

constexpr const char* kTimeWithoutAdsKey = "Vantor.Time.TimeWithoutAds";
constexpr const char* kTimeWithAdsKey = "Vantor.Time.TimeWithAds";

int64_t DayNumber(DateTime date) { return date.Ticks() / DateTime::TicksPerDay; }
int64_t FirstDayOfYear(int year) { return DayNumber(DateTime::FromCivil(year, 1, 1)); }

}  // namespace

int TimeSystem::DayOfYear(DateTime date) {
  const int64_t day = DayNumber(date);
  // An estimate from the mean Gregorian year, then corrected; the years stay inside the
  // representable range, where FromCivil does not clamp.
  int year = static_cast<int>(std::clamp<int64_t>(1 + day * 400 / 146'097, 1, 9999));
  while (year < 9999 && FirstDayOfYear(year + 1) <= day) ++year;
  while (year > 1 && FirstDayOfYear(year) > day) --year;
  return static_cast<int>(day - FirstDayOfYear(year)) + 1;
}

void TimeSystem::VisitSavedFields(SavedFieldVisitor& v) {
  v.Field(kTimeWithoutAdsKey, timeWithoutAds);
  v.Field(kTimeWithAdsKey, timeWithAds);
  v.Field("Vantor.Time.FirstApplicationLoginDateTimeKey", firstApplicationLoginDateTime);
  v.Field("Vantor.Time.ApplicationLoginDateTimeKey", applicationLoginDateTime);
}

void TimeSystem::PostLoad() {
  // Older saves hold the play time as a float, which the double fields do not take by
  // themselves; widened here it is kept, and the next save writes it as a double.
  const SaveSystem* save = Vantor::FindSystem<SaveSystem>();
  if (!save) return;
  if (const float* stored = save->Data().Find<float>(kTimeWithoutAdsKey)) timeWithoutAds = *stored;
  if (const float* stored = save->Data().Find<float>(kTimeWithAdsKey)) timeWithAds = *stored;
}

RemoteConfigurationSystem* TimeSystem::RemoteConfiguration() { return Vantor::GetSystem(_remoteConfigurationSystem); }

void TimeSystem::Update() {
  timeWithAds += engine::Time::UnscaledDeltaTime();
  timeWithoutAds += engine::Time::DeltaTime();
}

void TimeSystem::DayCheck() {
  const DateTime now = DateTime::FromUnixSeconds(engine::Engine::Get().GetPlatform().LocalNow(), DateTimeKind::Local);
  const DateTime today(now.Ticks() - now.Ticks() % DateTime::TicksPerDay, DateTimeKind::Local);
  applicationLoginDateTime = today;
  if (firstApplicationLoginDateTime.Ticks() == DateTime::MinTicks) firstApplicationLoginDateTime = today;
  // By day of the year, not days elapsed: a first login late in one year and a login early in
  // the next never match.
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  const int target = remote ? remote->rateUsTargetOpenedDay : 1;
  if (DayOfYear(applicationLoginDateTime) - DayOfYear(firstApplicationLoginDateTime) == target)
    RateUsShowDayEvent::Create().Send();
}

}  // namespace presswork
