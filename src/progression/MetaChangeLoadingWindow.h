#pragma once
// The window that covers the screen while the active currency turns: it fades in over 0.3 s,
// holds for 1.5 s, then fades out over 0.3 s by itself.

#include "engine/routine/Routine.h"
#include "src/app/windows/BaseWindow.h"

namespace presswork {

class MetaChangeLoadingWindow : public BaseWindow {
 public:
  static constexpr float kFadeDuration = 0.3f;
  static constexpr float kHoldDuration = 1.5f;

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;
  void OnAppearingComplete() override;
  void OnPreDisappear() override;
  engine::Routine DisappearProgress() override;

 private:
};

}  // namespace presswork
