#include "src/framework/save/DateTime.h"

#include <cmath>
#include <cstdio>

namespace presswork {
namespace {

constexpr int64_t kEpochDay = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's days_from_civil).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int64_t year;
  int month;
  int day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2), month, day};
}

static_assert(DaysFromCivil(1, 1, 1) == -kEpochDay);
static_assert(DaysFromCivil(10000, 1, 1) + kEpochDay == DateTime::MaxTicks / DateTime::TicksPerDay + 1);

// base + offset ticks, clamped before the conversion (out-of-range floating-to-integer
// conversion is undefined). The offset is rounded on its own, before the sum: adding it to the
// base in double would round to the base's magnitude (128 ticks near the present day).
DateTime OffsetTicks(int64_t base, double offset, DateTimeKind kind) {
  if (std::isnan(offset)) return {base, kind};
  if (offset <= static_cast<double>(DateTime::MinTicks - base)) return {DateTime::MinTicks, kind};
  if (offset >= static_cast<double>(DateTime::MaxTicks - base)) return {DateTime::MaxTicks, kind};
  return {base + std::llround(offset), kind};
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
  // Normalise the month so that 13 carries into the next year; the rest carries through ticks.
  // In 64 bits: year + month / 12 and month - 1 can overflow an int at its limits.
  int64_t y = int64_t{year} + (int64_t{month} - 1) / 12;
  int64_t m = (int64_t{month} - 1) % 12;
  if (m < 0) {
    m += 12;
    y -= 1;
  }
  // Far outside the range the day count would overflow; the result clamps anyway.
  if (y < -1'000'000) return {MinTicks, kind};
  if (y > 1'000'000) return {MaxTicks, kind};
  // At most a few 1e14 seconds either way here, so the sum is exact in 64 bits; it is clamped
  // before the multiplication by the tick rate, which could overflow.
  const int64_t days = DaysFromCivil(y, m + 1, 1) + kEpochDay + (int64_t{day} - 1);
  const int64_t seconds =
      days * 86'400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + int64_t{second};
  if (seconds < MinTicks / TicksPerSecond) return {MinTicks, kind};
  if (seconds > MaxTicks / TicksPerSecond) return {MaxTicks, kind};
  return {seconds * TicksPerSecond, kind};
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  return OffsetTicks(UnixEpochTicks, seconds * TicksPerSecond, kind);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
  constexpr int64_t kMin = (MinTicks - UnixEpochTicks) / TicksPerSecond;
  constexpr int64_t kMax = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
  if (seconds < kMin) return {MinTicks, kind};
  if (seconds > kMax) return {MaxTicks, kind};
  return {UnixEpochTicks + seconds * TicksPerSecond, kind};
}

double DateTime::ToUnixSeconds() const {
  // Whole seconds and the remainder apart keep the full tick precision in the sum.
  const int64_t sinceEpoch = ticks_ - UnixEpochTicks;
  return static_cast<double>(sinceEpoch / TicksPerSecond) +
         static_cast<double>(sinceEpoch % TicksPerSecond) / TicksPerSecond;
}

int64_t DateTime::ToUnixSecondsFloor() const {
  const int64_t sinceEpoch = ticks_ - UnixEpochTicks;
  int64_t whole = sinceEpoch / TicksPerSecond;
  if (sinceEpoch % TicksPerSecond < 0) --whole;
  return whole;
}

DateTime DateTime::AddSeconds(double seconds) const {
  return OffsetTicks(ticks_, seconds * TicksPerSecond, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Both operands are in [MinTicks, MaxTicks] after the clamp, so the sum cannot overflow.
  if (ticks <= -MaxTicks) return {MinTicks, kind_};
  if (ticks >= MaxTicks) return {MaxTicks, kind_};
  return {ticks_ + ticks, kind_};
}

double DateTime::SecondsSince(DateTime earlier) const {
  const int64_t delta = ticks_ - earlier.ticks_;
  return static_cast<double>(delta / TicksPerSecond) +
         static_cast<double>(delta % TicksPerSecond) / TicksPerSecond;
}

std::string DateTime::ToIsoString() const {
  const int64_t days = ticks_ / TicksPerDay;
  const int64_t inDay = ticks_ % TicksPerDay;
  const Civil c = CivilFromDays(days - kEpochDay);
  const int64_t secondOfDay = inDay / TicksPerSecond;
  char text[64];  // ample: the compiler cannot see that the year has four digits
  std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%07lld%s",
                static_cast<long long>(c.year), c.month, c.day,
                static_cast<long long>(secondOfDay / 3600),
                static_cast<long long>(secondOfDay / 60 % 60),
                static_cast<long long>(secondOfDay % 60),
                static_cast<long long>(inDay % TicksPerSecond),
                kind_ == DateTimeKind::Utc ? "Z" : "");
  return text;
}

}  // namespace presswork
