#pragma once
// The window that covers the screen during level and scene loads: it fades its canvas group in
// and out over 0.3 s.

#include "engine/routine/Routine.h"
#include "src/app/windows/BaseWindow.h"

namespace presswork {

class SceneSystem;

class LoadingWindow : public BaseWindow {
 public:
  static constexpr float kFadeDuration = 0.3f;

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;
  void OnPreDisappear() override;
  engine::Routine DisappearProgress() override;

 private:
};

// Makes the scene system's loads show (before) and hide (after) the loading window, created
// from the window templates when there is none, waiting until it reports visible or hidden.
void InstallLoadingWindow(SceneSystem& scenes);

}  // namespace presswork
