#pragma once
// Drives the analytics sink from the engine's frame: a tick each frame with the real time (so a
// buffering sink writes about once a second and the upload takes its answers), and a flush when
// the application pauses or quits, when a phone may end the process without another word. It
// lives in the persistent scene, so scene changes do not stop it.

#include "engine/core/Component.h"

namespace presswork {

class AnalyticsPump final : public engine::Component {
 public:
  // The running engine's pump, made in its persistent scene on first call.
  static AnalyticsPump& Install();

  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace presswork
