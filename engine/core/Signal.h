#pragma once
// A list of callbacks with connection tokens, for engine notices (scene loaded, unloaded, ...).
// A handler may connect or disconnect handlers (itself included) while it runs: connections
// made during an emit wait aside until it ends, so the list never moves under a running
// callback, and disconnected ones are skipped.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Token = uint64_t;

  Token Connect(std::function<void(Args...)> fn) {
    const Token t = ++lastToken_;
    (emitting_ > 0 ? added_ : slots_).push_back({t, std::move(fn)});
    return t;
  }
  void Disconnect(Token token) {
    for (auto& s : slots_)
      if (s.token == token) s.token = 0;
    for (auto& s : added_)
      if (s.token == token) s.token = 0;
    if (emitting_ == 0) Compact();
  }
  void Emit(Args... args) {
    ++emitting_;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i)
      if (slots_[i].token != 0) slots_[i].fn(args...);
    if (--emitting_ == 0) Compact();
  }
  size_t Count() const {
    size_t c = 0;
    for (auto& s : slots_) c += s.token != 0;
    for (auto& s : added_) c += s.token != 0;
    return c;
  }

 private:
  struct Slot {
    Token token;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    std::erase_if(slots_, [](const Slot& s) { return s.token == 0; });
    for (auto& s : added_)
      if (s.token != 0) slots_.push_back(std::move(s));
    added_.clear();
  }
  std::vector<Slot> slots_;
  std::vector<Slot> added_;  // connected during an emit
  Token lastToken_ = 0;
  int emitting_ = 0;
};

}  // namespace engine
