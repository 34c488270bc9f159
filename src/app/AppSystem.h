#pragma once
// Applies the application settings at start. The first system of the start-up scene: its start
// brings up the save system, which reads the save file in the format reported here.

#include "engine/platform/Platform.h"
#include "engine/routine/Routine.h"
#include "src/app/AppSettings.h"
#include "src/framework/save/SaveFormatSource.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class AppSystem : public BaseSystem<AppSystem>, public ISaveFormatSource {
 public:
  static constexpr int kExecutionPriority = -999;

  AppSystem() = default;
  explicit AppSystem(AppSettings settings) : appSettings(settings) {}

  AppQuality QualityLevel() const { return appSettings.QualityLevel(); }
  SaveFormat SaveDataFormat() const override { return appSettings.GetSaveFormat(); }

  // Offers the save format before the start brings up the save system, which reads with it.
  void Awake() override;
  void OnDestroy() override;

  void Initialize() override;
  // 60, or 30 on a phone with one processor and a screen at most 600 pixels wide.
  static int FrameRateFor(const engine::DeviceFacts& device);

  // Between levels: frees what the last level left behind and waits until the engine has.
  engine::Routine CleanMemory();
  void UnloadUnusedAssets() {}

 private:
  AppSettings appSettings;  // authored
};

}  // namespace presswork
