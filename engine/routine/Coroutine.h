#pragma once
// The one place that names the coroutine library. g++ 12 ships <coroutine>; Emscripten 3.1.6
// (clang 14, libc++ 13) ships only <experimental/coroutine>, whose types clang looks up in
// std::experimental. Engine code spells them coro::... and includes this header instead.

#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace coro
#else
#error "No coroutine support in this standard library"
#endif
