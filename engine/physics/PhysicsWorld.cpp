#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace engine {

PhysicsWorld::~PhysicsWorld() {
  // The engine unloads every scene first, so this list is empty; if not, the colliders left
  // must not reach back into a freed world.
  for (BoxCollider* c : colliders_) {
    c->GetTransform().UnwatchPose(&moved_[c->slot_]);
    c->world_ = nullptr;
  }
}

void PhysicsWorld::Add(BoxCollider& collider) {
  collider.world_ = this;
  colliders_.push_back(&collider);
  if (freeSlots_.empty()) {
    collider.slot_ = static_cast<uint32_t>(moved_.size());
    moved_.push_back(true);
  } else {
    collider.slot_ = freeSlots_.back();
    freeSlots_.pop_back();
  }
  collider.watchesPose_ = collider.GetTransform().WatchPose(&moved_[collider.slot_]);
  moved_[collider.slot_] = true;
  const int layer = collider.Layer();
  if (layer >= 0 && layer < kLayers) {
    LayerBoxes& list = byLayer_[layer];
    list.boxes.push_back(Listed{{}, 0, &moved_[collider.slot_], collider.watchesPose_, 0, &collider});
    // Appended: it joins the last group (or a new one) without the others being made again.
    if (!list.regroup) {
      const size_t g = (list.boxes.size() - 1) / kGroupSize;
      if (g == list.groups.size()) list.groups.emplace_back();
      Group& group = list.groups[g];
      group.moved = true;
      group.always = group.always || !collider.watchesPose_;
      if (collider.watchesPose_) collider.GetTransform().SetPoseGroupFlag(&moved_[collider.slot_], &group.moved);
    }
  }
  collider.listedLayer_ = layer;
}

void PhysicsWorld::Remove(BoxCollider& collider) {
  // Erase keeps the registration order, which decides ties between equally near hits.
  if (auto it = std::find(colliders_.begin(), colliders_.end(), &collider); it != colliders_.end())
    colliders_.erase(it);
  if (collider.listedLayer_ >= 0 && collider.listedLayer_ < kLayers) {
    LayerBoxes& list = byLayer_[collider.listedLayer_];
    const auto it =
        std::find_if(list.boxes.begin(), list.boxes.end(), [&](const Listed& l) { return l.collider == &collider; });
    if (it != list.boxes.end()) {
      list.boxes.erase(it);
      list.regroup = true;
    }
  }
  collider.GetTransform().UnwatchPose(&moved_[collider.slot_]);
  collider.watchesPose_ = false;
  freeSlots_.push_back(collider.slot_);
  collider.world_ = nullptr;
}

void PhysicsWorld::BoundsChanged(const BoxCollider& collider) {
  moved_[collider.slot_] = true;
  // Rare (a box resized or moved within its object): every group of its list is looked at again.
  if (collider.listedLayer_ >= 0 && collider.listedLayer_ < kLayers) byLayer_[collider.listedLayer_].regroup = true;
}

void PhysicsWorld::SortIntoLayers() const {
  for (auto& list : byLayer_) {
    list.boxes.clear();
    list.regroup = true;
  }
  for (BoxCollider* c : colliders_) {
    const int layer = c->Layer();
    moved_[c->slot_] = true;
    if (layer >= 0 && layer < kLayers)
      byLayer_[layer].boxes.push_back(Listed{{}, 0, &moved_[c->slot_], c->watchesPose_, 0, c});
    c->listedLayer_ = layer;
  }
  sortedAtLayerChange_ = SceneObject::LayerChanges();
}

void PhysicsWorld::Regroup(LayerBoxes& layer) {
  const size_t count = (layer.boxes.size() + kGroupSize - 1) / kGroupSize;
  while (layer.groups.size() < count) layer.groups.emplace_back();
  for (size_t g = 0; g < count; ++g) {
    layer.groups[g].moved = true;
    layer.groups[g].always = false;
  }
  for (size_t i = 0; i < layer.boxes.size(); ++i) {
    const Listed& listed = layer.boxes[i];
    Group& group = layer.groups[i / kGroupSize];
    if (listed.watched)
      listed.collider->GetTransform().SetPoseGroupFlag(listed.moved, &group.moved);
    else
      group.always = true;
  }
  layer.regroup = false;
}

void PhysicsWorld::RefreshGroup(Group& group, Listed* first, Listed* end) {
  float lo[3], hi[3];
  bool numbers = true;
  for (Listed* l = first; l != end; ++l) {
    // Every moved box is brought up to date, hit or not, so the transforms are read as they always were.
    if (!l->watched || *l->moved) Refresh(*l);
    // The very sums the box's own test compares, so the group's box rules out only boxes it would.
    const float c[3] = {l->center.x, l->center.y, l->center.z};
    for (int i = 0; i < 3; ++i) {
      const float low = c[i] - l->reach, high = c[i] + l->reach;
      numbers = numbers && !std::isnan(low) && !std::isnan(high);
      lo[i] = l == first ? low : std::min(lo[i], low);
      hi[i] = l == first ? high : std::max(hi[i], high);
    }
  }
  constexpr float kInf = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    group.lo[i] = numbers ? lo[i] : -kInf;
    group.hi[i] = numbers ? hi[i] : kInf;
  }
  group.moved = false;
}

PhysicsWorld::LayerBoxes* PhysicsWorld::LayerList(uint32_t layerMask) const {
  if (layerMask == 0 || (layerMask & (layerMask - 1)) != 0) return nullptr;
  if (sortedAtLayerChange_ != SceneObject::LayerChanges()) SortIntoLayers();
  int layer = 0;
  while ((layerMask >> layer) != 1u) ++layer;
  return &byLayer_[layer];
}

bool PhysicsWorld::Accepts(const BoxCollider& collider, uint32_t layerMask) {
  // A collider whose object is queued for destruction is already gone as far as queries go.
  return (Physics::LayerBit(collider.Layer()) & layerMask) != 0 && !collider.IsDestroying();
}

void PhysicsWorld::Refresh(Listed& listed) {
  // Reading the pose cleans the transform, so its next change raises the flag again.
  listed.collider->WorldBounds(listed.center, listed.sqrRadius);
  // Relative to the box's size and to how far from the origin it stands, so a box the exact
  // test touches through its own rounding is never passed over.
  const Vector3 c = listed.center;
  const float far = std::max({std::abs(c.x), std::abs(c.y), std::abs(c.z)});
  listed.reach = std::sqrt(listed.sqrRadius) * 1.001f + 1e-3f + far * 1e-4f;
  *listed.moved = false;
}

bool PhysicsWorld::MayHit(const Listed& listed, const Ray& ray, float limit) {
  return !BoxCollider::MissesBounds(ray, listed.center, listed.sqrRadius, limit) && !listed.collider->IsDestroying();
}

namespace {

// The axis-aligned box around every point a cast reaches (origin to maxDistance along the ray),
// widened beyond the rounding of the exact test: a box whose sphere lies outside it in any axis
// cannot be hit. Unbounded for a cast without end.
struct SegmentBounds {
  float lo[3], hi[3];
  bool bounded = false;

  SegmentBounds(const Ray& ray, float maxDistance) {
    if (!std::isfinite(maxDistance)) return;
    const Vector3 end = ray.GetPoint(maxDistance);
    const float from[3] = {ray.origin.x, ray.origin.y, ray.origin.z}, to[3] = {end.x, end.y, end.z};
    float far = 0;
    for (int i = 0; i < 3; ++i) far = std::max({far, std::abs(from[i]), std::abs(to[i])});
    const float margin = 1e-3f + far * 1e-4f;
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(from[i], to[i]) - margin;
      hi[i] = std::max(from[i], to[i]) + margin;
    }
    bounded = std::isfinite(far);
  }

  bool Excludes(Vector3 center, float reach) const {
    return bounded && (center.x + reach < lo[0] || center.x - reach > hi[0] || center.y + reach < lo[1] ||
                       center.y - reach > hi[1] || center.z + reach < lo[2] || center.z - reach > hi[2]);
  }
  // Whether every box whose widened sphere lies within [boxLo, boxHi] is excluded.
  bool ExcludesAll(const float (&boxLo)[3], const float (&boxHi)[3]) const {
    return bounded && (boxHi[0] < lo[0] || boxLo[0] > hi[0] || boxHi[1] < lo[1] || boxLo[1] > hi[1] ||
                       boxHi[2] < lo[2] || boxLo[2] > hi[2]);
  }
};

}  // namespace

// Calls onHit for each hit within the current limit (which onHit may shorten), in registration
// order; the same boxes and distances whichever list is walked.
template <class OnHit>
void PhysicsWorld::Cast(const Ray& ray, float maxDistance, uint32_t layerMask, const float& limit, OnHit onHit) const {
  if (ray.direction.SqrLength() == 0 || !(maxDistance >= 0)) return;
  if (LayerBoxes* layer = LayerList(layerMask)) {
    if (layer->regroup) Regroup(*layer);
    const SegmentBounds segment(ray, maxDistance);
    Listed* const boxes = layer->boxes.data();
    const size_t count = layer->boxes.size();
    for (size_t from = 0, g = 0; from < count; from += kGroupSize, ++g) {
      Listed* const first = boxes + from;
      Listed* const end = boxes + std::min(count, from + kGroupSize);
      Group& group = layer->groups[g];
      if (group.moved || group.always) RefreshGroup(group, first, end);
      if (segment.ExcludesAll(group.lo, group.hi)) continue;
      for (Listed* listed = first; listed != end; ++listed) {
        if (segment.Excludes(listed->center, listed->reach)) continue;
        RaycastHit h;
        if (MayHit(*listed, ray, limit) && listed->collider->RaycastBox(ray, h, limit)) onHit(h);
      }
    }
    return;
  }
  for (BoxCollider* c : colliders_) {
    if (!Accepts(*c, layerMask)) continue;
    RaycastHit h;
    if (c->Raycast(ray, h, limit)) onHit(h);
  }
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const {
  bool found = false;
  float limit = maxDistance;
  Cast(ray, maxDistance, layerMask, limit, [&](const RaycastHit& h) {
    // Each hit shortens the search; strictly nearer hits replace it, so ties keep the first.
    if (!found || h.distance < hit.distance) {
      hit = h;
      found = true;
      limit = h.distance;
    }
  });
  return found;
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                                uint32_t layerMask) const {
  hits.clear();
  Cast(ray, maxDistance, layerMask, maxDistance, [&](const RaycastHit& h) {
    // Insertion after every hit at most as near: sorted, stable, and no scratch memory.
    const auto at = std::upper_bound(hits.begin(), hits.end(), h.distance,
                                     [](float d, const RaycastHit& e) { return d < e.distance; });
    hits.insert(at, h);
  });
  return hits.size();
}

}  // namespace engine
