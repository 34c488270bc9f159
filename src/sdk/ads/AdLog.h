#pragma once
// The advertisement tag that every advert line of the SDK carries.

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace presswork {

inline void LogAdvertisement(std::string_view message, engine::LogType type = engine::LogType::Log) {
  std::string line = "#Advertisement# ";
  line += message;
  engine::Logger::Get().Write(type, line);
}

}  // namespace presswork
