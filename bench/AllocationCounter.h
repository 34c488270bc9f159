#pragma once
// Counts heap allocations made through the global operator new, which this benchmark binary
// replaces. Benchmarks report allocations per iteration as a counter ("allocs").

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
