#pragma once
// Per-engine singletons: state that a layer above keeps "for the whole run" (a registry, an
// event bus) lives as long as the engine instance, so every test's fresh engine is a fresh run.
// Slots are numbered per type on first use; lookup is an index into a vector.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class EngineLocals {
 public:
  // Called many times a frame (the screen's size by every layout and camera), so the lookup of
  // an existing value stays a few instructions and the first use is made out of line.
  template <class T>
  T& Get() {
    const size_t slot = SlotOf<T>();
    if (slot < slots_.size())
      if (HolderBase* p = slots_[slot].get()) return static_cast<Holder<T>*>(p)->value;
    return Create<T>(slot);
  }
  template <class T>
  T* Find() {
    const size_t slot = SlotOf<T>();
    return slot < slots_.size() && slots_[slot] ? &static_cast<Holder<T>*>(slots_[slot].get())->value : nullptr;
  }
  // Destroys the values in reverse order of creation.
  void Clear() {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) slots_[*it].reset();
    order_.clear();
  }
  ~EngineLocals() { Clear(); }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder final : HolderBase {
    T value{};
  };
  template <class T>
  [[gnu::noinline]] T& Create(size_t slot) {
    if (slot >= slots_.size()) slots_.resize(slot + 1);
    auto& p = slots_[slot];
    p = std::make_unique<Holder<T>>();
    order_.push_back(slot);
    return static_cast<Holder<T>*>(p.get())->value;
  }
  static size_t NextSlot() {
    static size_t next = 0;
    return next++;
  }
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  std::vector<std::unique_ptr<HolderBase>> slots_;
  std::vector<size_t> order_;
};

}  // namespace engine
