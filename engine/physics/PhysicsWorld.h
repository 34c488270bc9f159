#pragma once
// The set of colliders that ray casts test, owned by the engine (Engine::Physics()). Colliders
// add themselves when enabled and leave when disabled, so the list holds exactly the colliders
// that can be hit. Casts test every listed collider: the game has a few hundred at most, which
// a flat list answers faster than a tree would be kept up to date for moving objects.
//
// A cast for one layer (a print machine looking for sheets among a thousand) tests only that
// layer's list, kept in registration order beside the full list and sorted again whenever any
// object changes layer. That list keeps each box's world bounding sphere next to it until the
// box's transform says it moved, so the boxes that stand still are ruled out without reading
// their objects. Before that, a box whose sphere lies wholly outside the box around the cast's
// segment (a print machine's short cast straight down) is passed over with a few comparisons.
// Neighbours in that list form groups with one moved flag (raised with each member's) and the
// box round their spheres, so a cast passes over a whole group that stood still and lies off its
// segment without reading any member.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest hit within maxDistance on a collider whose layer bit (1u << layer) is in
  // layerMask. Among hits at the same distance the earliest registered collider wins.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const;
  // Every such hit, nearest first, into hits (cleared first; its capacity is reused, so casts
  // allocate nothing once it is large enough). Returns the number of hits.
  size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask) const;

  size_t ColliderCount() const { return colliders_.size(); }
  // How many neighbours in a layer's list share a moved flag and a box (the fewer, the more
  // flags a cast reads; the more, the more boxes it tests once a group is not passed over).
  static constexpr size_t kGroupSize = 64;

 private:
  friend class BoxCollider;
  struct Listed {
    Vector3 center;
    float sqrRadius = 0;
    bool* moved = nullptr;  // the collider's flag in moved_
    bool watched = false;
    float reach = 0;  // the sphere's radius, widened beyond any rounding of the exact test
    BoxCollider* collider = nullptr;
  };

  // Neighbours in a layer's list: one moved flag for them all, and the axis-aligned box round
  // their widened spheres (unbounded while a member's bounds are not numbers).
  struct Group {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool moved = true;
    bool always = false;  // a member not watched by its transform: its bounds are made each cast
  };
  struct LayerBoxes {
    std::vector<Listed> boxes;
    // A deque so that the flags stay where the transforms point while groups are added; never
    // shrunk, so a flag a transform still points to after a removal is never freed.
    std::deque<Group> groups;
    bool regroup = true;  // the list changed in the middle: groups are made again at the next cast
  };

  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void BoundsChanged(const BoxCollider& collider);
  static bool Accepts(const BoxCollider& collider, uint32_t layerMask);
  // The layer's list when the mask names exactly one layer, else null (every collider is tested).
  LayerBoxes* LayerList(uint32_t layerMask) const;
  void SortIntoLayers() const;
  // Points every member's transform at its group's flag and raises every group's flag.
  static void Regroup(LayerBoxes& layer);
  // Brings the group's members (and so its box) up to date, as the flags say they need.
  static void RefreshGroup(Group& group, Listed* first, Listed* end);
  // Makes the box's bounds again (it moved since they were made, or nothing tells whether it did).
  static void Refresh(Listed& listed);
  // Whether the box may be hit within limit: its (current) bounds do not rule it out.
  static bool MayHit(const Listed& listed, const Ray& ray, float limit);
  template <class OnHit>
  void Cast(const Ray& ray, float maxDistance, uint32_t layerMask, const float& limit, OnHit onHit) const;

  std::vector<BoxCollider*> colliders_;
  static constexpr int kLayers = 32;
  mutable LayerBoxes byLayer_[kLayers];
  mutable uint64_t sortedAtLayerChange_ = 0;
  // One flag per registered collider, raised by its transform when it moves; a deque so the
  // flags stay where the transforms point while more are added.
  mutable std::deque<bool> moved_;
  std::vector<uint32_t> freeSlots_;
};

}  // namespace engine
