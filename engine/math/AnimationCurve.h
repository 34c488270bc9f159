#pragma once
// An authored curve: keyframes with in and out tangents, evaluated piecewise as cubic Hermite
// segments. Tweens use one as a custom ease (progress 0..1 mapped onto the curve's time span);
// anything else that wants a designer-shaped response over time can use it too. Outside its keys
// the curve holds the first or last value. An infinite tangent on either side of a segment makes
// that segment a step (it holds the earlier key's value).

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // A straight line, and an S-curve with flat ends, between two keys.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // Inserts in time order and answers the key's index; a key at the time of an existing key
  // replaces it.
  size_t AddKey(const Keyframe& key);
  size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  void RemoveKey(size_t index);
  void Clear() { keys_.clear(); }

  const std::vector<Keyframe>& Keys() const { return keys_; }
  size_t KeyCount() const { return keys_.size(); }
  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  float Evaluate(float time) const;  // 0 for an empty curve

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
