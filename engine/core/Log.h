#pragma once
// One logger for the engine and the game, with the usual log kinds and a filter level.
// The filter passes a message whose kind is at or below the filter (Error 0 ... Log 3);
// exceptions are always passed.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Logger {
 public:
  using Sink = std::function<void(LogType, std::string_view)>;

  static Logger& Get();

  void Write(LogType type, std::string_view message);
  bool IsAllowed(LogType type) const;

  LogType Filter() const { return filter_; }
  void SetFilter(LogType filter) { filter_ = filter; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Replaces where messages go (stderr by default); returns the previous sink so a test can
  // restore it. An empty sink restores stderr.
  Sink SetSink(Sink sink);

 private:
  Logger();
  Sink sink_;
  LogType filter_ = LogType::Log;
  bool enabled_ = true;
};

namespace Log {
inline void Info(std::string_view m) { Logger::Get().Write(LogType::Log, m); }
inline void Warning(std::string_view m) { Logger::Get().Write(LogType::Warning, m); }
inline void Error(std::string_view m) { Logger::Get().Write(LogType::Error, m); }
inline void Assert(std::string_view m) { Logger::Get().Write(LogType::Assert, m); }
inline void Exception(std::string_view m) { Logger::Get().Write(LogType::Exception, m); }
}  // namespace Log

}  // namespace engine
