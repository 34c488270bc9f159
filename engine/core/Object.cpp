#include "engine/core/Object.h"

namespace engine {

ObjectTable& ObjectTable::Get() {
  static ObjectTable table;
  return table;
}

ObjectId ObjectTable::Acquire(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back(Slot{});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectTable::Release(ObjectId id) {
  if (id.index == 0 || id.index >= slots_.size()) return;
  Slot& s = slots_[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  // Generation 0 is skipped so that a default ObjectId never matches a live slot.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
  --live_;
}

}  // namespace engine
