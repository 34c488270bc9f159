#pragma once

#include <string_view>

namespace presswork {

// The application's product name, as stored keys and folders spell it.
inline constexpr std::string_view kProductName = "Presswork";

}  // namespace presswork
