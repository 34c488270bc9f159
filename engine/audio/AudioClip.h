#pragma once
// A sound held in memory: mono samples in [-1, 1] at a sample rate. Clips are made once (the
// game synthesises its own) and shared read-only by every source that plays them.

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
