#pragma once
// The town agents' random stream: routes, templates, looks and spawn delays.

#include "src/framework/RandomStream.h"

namespace presswork {

struct AgentStream {
  static constexpr uint32_t kFirstSeed = 0x70a1;
};
using AgentRandom = RandomStream<AgentStream>;

}  // namespace presswork
