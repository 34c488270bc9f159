#pragma once
// A headless session driven by the line protocol: each command line yields one JSON reply.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"
#include "engine/core/Log.h"

namespace engine {
class Engine;
}
namespace presswork::apps {
class ClientAnalytics;
}

namespace presswork::cli {

struct Reply {
  std::string json;   // one line, no newline
  bool ok = true;
  bool quit = false;
  std::string error;  // the failure, for standard error
};

class CliSession {
 public:
  explicit CliSession(const CliOptions& options);
  ~CliSession();

  Reply Execute(std::string_view line);
  // Lets the bot play for this many game seconds, its events on standard output.
  void RunBot(double seconds, uint32_t seed);

  // The longest stretch one `advance` may simulate, so a typo cannot hang a script.
  static constexpr double kMaxAdvanceSeconds = 7 * 24 * 3600;

 private:
  Reply Advance(std::string_view argument);
  Reply State();
  Reply Debug(const std::vector<std::string_view>& words);
  Reply DebugUpgrade(std::string_view name);
  Reply Pointer(const std::vector<std::string_view>& words);
  void StartGame();
  // Makes the save one whose warehouse building was offered, as an older game's, and starts the
  // game again from it (the meta layer is chosen from the save at start).
  void RestartWithWarehouse();
  Reply Drag(const std::vector<std::string_view>& words);

  struct LogLine {
    engine::LogType type;
    std::string message;
  };
  static constexpr size_t kMaxKeptLogLines = 10'000;

  CliOptions options_;
  engine::Logger::Sink previousSink_;
  std::vector<LogLine> logLines_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<apps::ClientAnalytics> analytics_;
};

}  // namespace presswork::cli
