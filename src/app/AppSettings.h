#pragma once
// The application settings asset: quality level, save format and log filter.

#include "engine/core/Log.h"
#include "src/framework/save/SaveCodec.h"

namespace presswork {

enum class AppQuality { Low = 0, Medium = 1, High = 2 };

struct AppSettings {
  AppQuality qualityLevel = AppQuality::High;
  SaveFormat saveFormat = SaveFormat::JSON;
  // Exception (4) lets every message through.
  engine::LogType logFilterType = engine::LogType::Exception;

  AppQuality QualityLevel() const { return qualityLevel; }
  SaveFormat GetSaveFormat() const { return saveFormat; }
  engine::LogType LogFilterType() const { return logFilterType; }
  // Setting the filter applies it to the engine's logger at once.
  void SetLogFilterType(engine::LogType type) {
    logFilterType = type;
    engine::Logger::Get().SetFilter(type);
  }
};

}  // namespace presswork
