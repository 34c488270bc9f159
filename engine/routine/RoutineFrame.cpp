#include "engine/routine/RoutineFrame.h"

#include <cstdint>
#include <new>

// Under the address sanitizer frames go straight to the heap, so a use of a destroyed frame is
// reported instead of landing in a recycled block.
#if defined(__SANITIZE_ADDRESS__)
#define PRESSWORK_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRESSWORK_FRAME_POOL 0
#endif
#endif
#ifndef PRESSWORK_FRAME_POOL
#define PRESSWORK_FRAME_POOL 1
#endif

namespace engine::detail {
namespace {

// Each block starts with a header naming its size class; the frame follows, aligned as
// operator new would align it.
constexpr std::size_t kHeader = alignof(std::max_align_t);
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 16;          // frames up to 1 KiB are pooled
constexpr std::size_t kUnpooled = kClasses;   // class of larger frames
constexpr uint32_t kMaxFreePerClass = 1024;  // a burst of routines does not pin memory for ever

struct FreeBlock {
  FreeBlock* next;
};

// Process-wide rather than per engine: a Task frame kept by its caller may outlive the engine
// that ran it. Single-threaded like the rest of the engine. Trivially destructible, so frames
// freed during static destruction still find it.
struct FramePool {
  FreeBlock* free[kClasses];
  uint32_t freeCount[kClasses];
};
FramePool g_pool{};

}  // namespace

void* AllocateFrame(std::size_t size) {
  const std::size_t total = size + kHeader;
  std::size_t sizeClass = (total - 1) / kGranule;
  unsigned char* block = nullptr;
  if (PRESSWORK_FRAME_POOL && sizeClass < kClasses) {
    if (FreeBlock* b = g_pool.free[sizeClass]) {
      g_pool.free[sizeClass] = b->next;
      --g_pool.freeCount[sizeClass];
      block = reinterpret_cast<unsigned char*>(b);
    } else {
      block = static_cast<unsigned char*>(::operator new((sizeClass + 1) * kGranule));
    }
  } else {
    sizeClass = kUnpooled;
    block = static_cast<unsigned char*>(::operator new(total));
  }
  *reinterpret_cast<std::size_t*>(block) = sizeClass;
  return block + kHeader;
}

void FreeFrame(void* frame) noexcept {
  unsigned char* block = static_cast<unsigned char*>(frame) - kHeader;
  const std::size_t sizeClass = *reinterpret_cast<std::size_t*>(block);
  if (sizeClass < kClasses && g_pool.freeCount[sizeClass] < kMaxFreePerClass) {
    auto* b = reinterpret_cast<FreeBlock*>(block);
    b->next = g_pool.free[sizeClass];
    g_pool.free[sizeClass] = b;
    ++g_pool.freeCount[sizeClass];
    return;
  }
  ::operator delete(block);
}

}  // namespace engine::detail
