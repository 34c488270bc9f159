#pragma once
// The few keys the SDK's desktop debugging shortcuts read. A host with a keyboard installs a
// query answering whether a key went down this frame; without one no key ever goes down.

#include <functional>

namespace presswork {

enum class DebugKey { F5 };

class KeyboardState {
 public:
  using KeyDownQuery = std::function<bool(DebugKey)>;

  // Replaces the query for this engine run; an empty one removes it.
  static void Install(KeyDownQuery query);
  static bool GetKeyDown(DebugKey key);
};

}  // namespace presswork
