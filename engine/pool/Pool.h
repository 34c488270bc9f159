#pragma once
// A general object pool. Instances come from a create callback when the pool is empty and go
// back to the pool on release; callbacks run when an instance is handed out, taken back and
// destroyed. T is what the caller holds: a pointer, a handle or a movable owner.
//
//   Get()      reuses the most recently released instance, or creates one; then on-get.
//   Release()  with the collection check on, an instance already in the pool logs an error and
//              changes nothing; otherwise on-release, then the instance is kept, or destroyed
//              through on-destroy when the pool already holds maxSize instances.
//   Clear()    destroys the pooled instances; instances handed out stay counted as active.
//
// The collection check searches the pooled instances, linear in their number: keep it for
// pools of modest size or turn it off. An optional validator marks instances that died while
// pooled (destroyed from outside); Get skips them and Release ignores them, without on-destroy,
// since they are gone already. Get and Release allocate nothing once the pool has grown to its
// working size (its storage is reserved at defaultCapacity).

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class Pool {
 public:
  using CreateFn = std::function<T()>;
  using ActionFn = std::function<void(T&)>;
  using ValidFn = std::function<bool(const T&)>;

  explicit Pool(CreateFn create, ActionFn onGet = {}, ActionFn onRelease = {}, ActionFn onDestroy = {},
                bool collectionCheck = true, size_t defaultCapacity = 10, size_t maxSize = 10000)
      : create_(std::move(create)),
        onGet_(std::move(onGet)),
        onRelease_(std::move(onRelease)),
        onDestroy_(std::move(onDestroy)),
        collectionCheck_(collectionCheck),
        maxSize_(maxSize) {
    if (maxSize_ == 0) {
      Log::Error("Pool: the maximum size must be at least 1; using 1.");
      maxSize_ = 1;
    }
    inactive_.reserve(std::min(defaultCapacity, maxSize_));
  }
  ~Pool() { Clear(); }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  T Get() {
    while (!inactive_.empty()) {
      T item = std::move(inactive_.back());
      inactive_.pop_back();
      if (valid_ && !valid_(item)) {
        --countAll_;
        continue;
      }
      if (onGet_) onGet_(item);
      return item;
    }
    T item = create_();
    ++countAll_;
    if (onGet_) onGet_(item);
    return item;
  }

  void Release(T item) {
    if (valid_ && !valid_(item)) {
      if (countAll_ > inactive_.size()) --countAll_;
      return;
    }
    if constexpr (std::equality_comparable<T>) {
      if (collectionCheck_ && std::find(inactive_.begin(), inactive_.end(), item) != inactive_.end()) {
        Log::Error("Pool: released an instance that is already in the pool; ignored.");
        return;
      }
    }
    if (onRelease_) onRelease_(item);
    if (inactive_.size() < maxSize_) {
      inactive_.push_back(std::move(item));
    } else {
      if (onDestroy_) onDestroy_(item);
      --countAll_;
    }
  }

  // Creates instances until the pool holds count of them (at most maxSize), without on-get or
  // on-release: they are made ready ahead of the first Get.
  void Prewarm(size_t count) {
    count = std::min(count, maxSize_);
    while (inactive_.size() < count) {
      inactive_.push_back(create_());
      ++countAll_;
    }
  }

  void Clear() {
    for (T& item : inactive_)
      if (onDestroy_ && (!valid_ || valid_(item))) onDestroy_(item);
    countAll_ -= inactive_.size();
    inactive_.clear();
  }

  void SetValidator(ValidFn valid) { valid_ = std::move(valid); }

  size_t CountAll() const { return countAll_; }  // created and not destroyed
  size_t CountActive() const { return countAll_ > inactive_.size() ? countAll_ - inactive_.size() : 0; }
  size_t CountInactive() const { return inactive_.size(); }
  size_t MaxSize() const { return maxSize_; }

 private:
  CreateFn create_;
  ActionFn onGet_, onRelease_, onDestroy_;
  ValidFn valid_;
  bool collectionCheck_;
  size_t maxSize_;
  size_t countAll_ = 0;
  std::vector<T> inactive_;
};

}  // namespace engine
