#pragma once
// The kinds of machine named in machine events. Stored as integers in events and analytics, so
// the values never change.

#include <cstdint>

namespace presswork {

enum class MachineType : int32_t {
  Press = 0,
  Print = 1,
  Band = 2,
};

}  // namespace presswork
