#pragma once

namespace presswork {

// How a scene or level load uses the loading window.
enum class LoadingType { None = 0, InAndOut = 1, InOnly = 2, OutOnly = 3 };

inline bool ShowsLoadingWindowBefore(LoadingType t) { return t == LoadingType::InAndOut || t == LoadingType::InOnly; }
inline bool HidesLoadingWindowAfter(LoadingType t) { return t == LoadingType::InAndOut || t == LoadingType::OutOnly; }

}  // namespace presswork
