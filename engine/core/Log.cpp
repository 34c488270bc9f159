/*
 * Routes messages through one process-wide logger: Write applies the on/off switch and the filter,
 * then hands the text to the current sink.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
void WriteToStderr(LogType type, std::string_view message) {
  // A string_view need not end in a null character, so its length is passed as the precision,
  // which printf takes as an int.
  std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), static_cast<int>(message.size()),
               message.data());
}
}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Error: return "error";
    case LogType::Assert: return "assert";
    case LogType::Warning: return "warning";
    case LogType::Log: return "log";
    case LogType::Exception: return "exception";
  }
  return "log";
}

Logger& Logger::Get() {
  static Logger logger;
  return logger;
}

Logger::Logger() : sink_(WriteToStderr) {}

bool Logger::IsAllowed(LogType type) const {
  if (!enabled_) return false;
  if (type == LogType::Exception) return true;
  // With the filter at Warning (2), Error (0) and Assert (1) pass and Log (3) is dropped.
  return static_cast<int>(type) <= static_cast<int>(filter_);
}

void Logger::Write(LogType type, std::string_view message) {
  if (IsAllowed(type)) sink_(type, message);
}

Logger::Sink Logger::SetSink(Sink sink) {
  Sink old = std::move(sink_);
  // Write calls the sink unchecked, so it must never be left empty.
  sink_ = sink ? std::move(sink) : Sink(WriteToStderr);
  return old;
}

}  // namespace engine
