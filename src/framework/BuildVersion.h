#pragma once
// The application's version as the build gives it (the project version), e.g. "0.1.0". The
// settings pop-up shows it and the forced-update check compares it with the remote minimum.

#include <string_view>

namespace presswork {

std::string_view BuildVersion();

}  // namespace presswork
