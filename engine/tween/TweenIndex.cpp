// The id and target indexes behind KillById, KillByTarget and the other group controls.

#include <vector>

#include "engine/tween/TweenState.h"

namespace engine::detail {

// Indexes. Buckets hold the head of a chain of tweens whose key hashes there; a chain may mix
// keys, so walks compare the key. Linking and unlinking are O(1) and allocate nothing.

size_t TweenRuntime::Bucket(const TweenId& key, size_t count) {
  uint64_t h = key.Value() ^ (static_cast<uint64_t>(key.GetKind()) << 56);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<size_t>(h) & (count - 1);
}

void TweenRuntime::Link(TweenManager& m, TweenBase& t, int which) {
  TweenHooks& h = *t.hooks;
  if (h.linked[which] || h.keys[which].IsNone()) return;
  std::vector<TweenBase*>& buckets = m.buckets_[which];
  TweenBase*& head = buckets[Bucket(h.keys[which], buckets.size())];
  h.prev[which] = nullptr;
  h.next[which] = head;
  if (head) head->hooks->prev[which] = &t;
  head = &t;
  h.linked[which] = true;
}

void TweenRuntime::Unlink(TweenManager& m, TweenBase& t, int which) {
  TweenHooks& h = *t.hooks;
  if (!h.linked[which]) return;
  if (h.prev[which])
    h.prev[which]->hooks->next[which] = h.next[which];
  else
    m.buckets_[which][Bucket(h.keys[which], m.buckets_[which].size())] = h.next[which];
  if (h.next[which]) h.next[which]->hooks->prev[which] = h.prev[which];
  h.prev[which] = h.next[which] = nullptr;
  h.linked[which] = false;
}

void TweenRuntime::SetKey(TweenManager& m, TweenBase& t, int which, TweenId key) {
  Unlink(m, t, which);
  t.hooks->keys[which] = key;
  if (t.alive) Link(m, t, which);
}

void TweenRuntime::Rehash(TweenManager& m) {
  // Two buckets per slot keeps chains short; rebuilt only when the pools grow.
  size_t want = 16;
  while (want < 2 * (m.tweeners_->Capacity() + m.sequences_->Capacity())) want *= 2;
  if (m.buckets_[0].size() >= want) return;
  for (auto& buckets : m.buckets_) buckets.assign(want, nullptr);
  auto relink = [&m](TweenBase& t) {
    for (int which : {kById, kByTarget}) {
      if (!t.hooks->linked[which]) continue;
      t.hooks->linked[which] = false;
      Link(m, t, which);
    }
  };
  for (size_t i = 0; i < m.tweeners_->Capacity(); ++i) relink(*m.tweeners_->At(static_cast<uint32_t>(i)));
  for (size_t i = 0; i < m.sequences_->Capacity(); ++i) relink(*m.sequences_->At(static_cast<uint32_t>(i)));
}

}  // namespace engine::detail
