#pragma once
// The display's random stream: the currency bursts' scatter and the pop-ups' delays.

#include "src/framework/RandomStream.h"

namespace presswork {

struct DisplayStream {
  static constexpr uint32_t kFirstSeed = 0x5eed;
};
using DisplayRandom = RandomStream<DisplayStream>;

}  // namespace presswork
