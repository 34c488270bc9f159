#pragma once
// A date-time as the game stores it: ticks of 100 ns since 0001-01-01T00:00:00 plus a kind.
// The value never reads a clock; callers pass the platform's time in. Every DateTime is in
// range [MinTicks, MaxTicks] (0001-01-01 to 9999-12-31T23:59:59.9999999) with a known kind:
// constructors and arithmetic clamp instead of failing (an unknown kind becomes Unspecified),
// so a stored value always encodes and decodes.
//
// The kind is a label, not a time zone: ticks are never shifted by it, Unix conversions treat
// the ticks as if they were UTC, and ordering compares ticks first. Two values are equal only
// when both ticks and kind are.

#include <compare>
#include <cstdint>
#include <string>

namespace presswork {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = TicksPerSecond * 86'400;
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;  // 1970-01-01T00:00:00

  constexpr DateTime() = default;
  constexpr DateTime(int64_t ticks, DateTimeKind kind)
      : ticks_(ticks < MinTicks ? MinTicks : ticks > MaxTicks ? MaxTicks : ticks),
        kind_(kind > DateTimeKind::Local ? DateTimeKind::Unspecified : kind) {}

  // A calendar date and time of day; fields out of their usual ranges carry over
  // (month 13 is January of the next year), results outside the range clamp.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, DateTimeKind kind = DateTimeKind::Utc);
  // Fractions below one tick are rounded to the nearest tick; NaN seconds count as none.
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  double ToUnixSeconds() const;
  // Whole seconds, rounded towards negative infinity.
  int64_t ToUnixSecondsFloor() const;

  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(int64_t ticks) const;
  // (this - earlier) in seconds; negative when earlier is later.
  double SecondsSince(DateTime earlier) const;

  // "2026-12-23T00:01:37.0000000Z": seven fraction digits, "Z" only for Utc. For debugging and
  // logs; the save encodings store ticks.
  std::string ToIsoString() const;

  constexpr bool operator==(const DateTime&) const = default;
  constexpr std::strong_ordering operator<=>(const DateTime& other) const {
    if (auto c = ticks_ <=> other.ticks_; c != 0) return c;
    return kind_ <=> other.kind_;
  }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace presswork
