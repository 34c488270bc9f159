#pragma once
// Identity of engine objects. Every scene object and component holds a generational id; a Ref
// resolves to the object only while that id is still the live one, so a reference kept across
// frames to something destroyed (or to a slot reused by a newer object) answers null instead of
// touching freed memory.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // slot in the object table; 0 is never used
  uint32_t generation = 0;  // bumped each time the slot is freed

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

// The process-wide table of live objects. Engine-owned: game code never touches it directly.
class ObjectTable {
 public:
  static ObjectTable& Get();

  ObjectId Acquire(Object* object);
  void Release(ObjectId id);
  Object* Resolve(ObjectId id) const {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  bool IsAlive(ObjectId id) const { return Resolve(id) != nullptr; }
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_{Slot{}};
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

// Base of scene objects and components: identity only, never copied.
class Object {
 public:
  Object() : id_(ObjectTable::Get().Acquire(this)) {}
  virtual ~Object() { ObjectTable::Get().Release(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

// A checked, non-owning reference to an engine object of class T.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : ptr_(object), id_(object ? object->Id() : ObjectId{}) {}  // NOLINT: implicit by design

  T* Get() const { return ObjectTable::Get().IsAlive(id_) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_;
};

}  // namespace engine
