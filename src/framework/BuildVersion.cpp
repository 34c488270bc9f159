/*
 * Answers the version macro set by the build, or "0.0.0" without one.
 */
#include "src/framework/BuildVersion.h"

#ifndef PRESSWORK_VERSION
#define PRESSWORK_VERSION "0.0.0"
#endif

namespace presswork {

std::string_view BuildVersion() { return PRESSWORK_VERSION; }

}  // namespace presswork
