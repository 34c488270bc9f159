#pragma once
// The listener list of UI controls (a button's onClick, a toggle's onValueChanged). Listeners
// may add or remove listeners, themselves included, while the event is being invoked: removed
// ones are skipped, added ones wait aside (so the list being walked never moves) and are
// called from the next invocation on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Token = uint64_t;

  Token AddListener(std::function<void(Args...)> fn) {
    const Token t = ++lastToken_;
    (invoking_ ? added_ : listeners_).push_back({t, std::move(fn)});
    return t;
  }
  void RemoveListener(Token token) {
    for (auto& l : listeners_)
      if (l.token == token) l.token = 0;
    for (auto& l : added_)
      if (l.token == token) l.token = 0;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.token = 0;
    added_.clear();
    Compact();
  }
  void Invoke(Args... args) {
    ++invoking_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i)
      if (listeners_[i].token != 0) listeners_[i].fn(args...);
    --invoking_;
    Compact();
  }
  size_t ListenerCount() const {
    size_t c = 0;
    for (const auto& l : listeners_) c += l.token != 0;
    for (const auto& l : added_) c += l.token != 0;
    return c;
  }

 private:
  struct Listener {
    Token token;
    std::function<void(Args...)> fn;
  };
  void Compact() {
    if (invoking_ != 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return l.token == 0; });
    for (auto& l : added_)
      if (l.token != 0) listeners_.push_back(std::move(l));
    added_.clear();
  }
  std::vector<Listener> listeners_;
  std::vector<Listener> added_;
  Token lastToken_ = 0;
  int invoking_ = 0;
};

}  // namespace engine
