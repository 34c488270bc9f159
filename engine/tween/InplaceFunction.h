#pragma once
// A callable kept inside the object itself: captures up to Capacity bytes live in an in-place
// buffer, never on the heap, so a tween or a sequence step can carry its callbacks without an
// allocation per tween. A callable that does not fit is a compile error rather than a silent heap
// fallback. Move-only, like the lambdas it usually holds.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, size_t Capacity = 48>
class InplaceFunction;

template <class R, class... Args, size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
 public:
  static constexpr size_t kCapacity = Capacity;

  InplaceFunction() noexcept = default;
  InplaceFunction(std::nullptr_t) noexcept {}  // NOLINT: implicit like std::function

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!std::is_same_v<D, InplaceFunction> && std::is_invocable_r_v<R, D&, Args...>>>
  InplaceFunction(F&& f) {  // NOLINT: implicit so that lambdas pass straight in
    static_assert(sizeof(D) <= Capacity,
                  "InplaceFunction: the callable's captures exceed the in-place buffer; capture less "
                  "(a pointer or a reference to the state instead of the state itself)");
    static_assert(alignof(D) <= alignof(std::max_align_t), "InplaceFunction: over-aligned callable");
    static_assert(std::is_move_constructible_v<D>, "InplaceFunction: the callable must be movable");
    if constexpr (std::is_pointer_v<D>) {
      if (f == nullptr) return;  // a null function pointer stays empty
    }
    ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
    invoke_ = &Invoke<D>;
    if constexpr (!std::is_trivially_copyable_v<D> || !std::is_trivially_destructible_v<D>) manage_ = &Manage<D>;
  }

  InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }
  InplaceFunction& operator=(InplaceFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InplaceFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InplaceFunction(const InplaceFunction&) = delete;
  InplaceFunction& operator=(const InplaceFunction&) = delete;
  ~InplaceFunction() { Reset(); }

  void Reset() noexcept {
    if (manage_) manage_(Op::Destroy, storage_, nullptr);
    invoke_ = nullptr;
    manage_ = nullptr;
  }
  explicit operator bool() const noexcept { return invoke_ != nullptr; }

  // Calling an empty function is a programming error; callers test it first.
  R operator()(Args... args) const {
    return invoke_(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  enum class Op { Move, Destroy };
  using InvokeFn = R (*)(void*, Args&&...);
  using ManageFn = void (*)(Op, void* self, void* from);

  template <class D>
  static R Invoke(void* self, Args&&... args) {
    return (*static_cast<D*>(self))(std::forward<Args>(args)...);
  }
  template <class D>
  static void Manage(Op op, void* self, void* from) {
    if (op == Op::Move) {
      ::new (self) D(std::move(*static_cast<D*>(from)));
      static_cast<D*>(from)->~D();
    } else {
      static_cast<D*>(self)->~D();
    }
  }
  void TakeFrom(InplaceFunction& other) noexcept {
    if (!other.invoke_) return;
    if (other.manage_)
      other.manage_(Op::Move, storage_, other.storage_);
    else
      std::memcpy(storage_, other.storage_, Capacity);
    invoke_ = std::exchange(other.invoke_, nullptr);
    manage_ = std::exchange(other.manage_, nullptr);
  }

  alignas(std::max_align_t) unsigned char storage_[Capacity] = {};
  InvokeFn invoke_ = nullptr;
  ManageFn manage_ = nullptr;
};

}  // namespace engine
