#pragma once
// A 32-bit value a component keeps through its Saver. The full key is formed once, so writing
// the value on every unit that moves allocates nothing.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"

namespace presswork {

class SaveSystem;
class Saver;

class SavedInt32 {
 public:
  explicit SavedInt32(const char* key) : key_(key) {}

  // Read through the saver (which also finds values kept under an older form of the key).
  int32_t Read(Saver* saver, int32_t fallback);
  void Write(Saver* saver, int32_t value);

 private:
  const char* key_;
  std::string fullKey_;
  engine::Ref<SaveSystem> saveSystem_;
};

}  // namespace presswork
