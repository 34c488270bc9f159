#pragma once
// The remote configuration keys the game declares.

namespace presswork::RemoteConfigs {

inline constexpr const char* InterFrequency = "inter_frequency";
inline constexpr const char* FirstInterDelay = "first_inter_delay";
inline constexpr const char* IsInterFrequencyBased = "is_inter_frequency_based";
inline constexpr const char* LevelBasedInterFirstLevel = "level_based_inter_first_level";
inline constexpr const char* LevelBasedInterFrequency = "level_based_inter_frequency";
inline constexpr const char* ShowAds = "show_ads";  // declared; no flow reads it
inline constexpr const char* PRINT_VALUE_MULTIPLIER = "print_value_multiplier";
inline constexpr const char* ECONOMY_TYPE = "economy_type";
inline constexpr const char* META_SYSTEM_INDEX = "meta_index";
// Where the clients upload their analytics records (empty or absent: no upload).
inline constexpr const char* AnalyticsUrl = "analytics_url";
// The lowest application version that may still be played (text, "0.0.1" by default).
inline constexpr const char* MinPlayableVersion = "min_playable_version";

}  // namespace presswork::RemoteConfigs
