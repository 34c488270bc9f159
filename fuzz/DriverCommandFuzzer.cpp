// Feeds arbitrary bytes to the driver as command lines, one game session for the whole run.
// Every line must be answered by one line of valid UTF-8 JSON whose "ok" agrees with the reply,
// and the session must go on; nothing may crash, throw or trip a sanitizer.
//
//   driver_command_fuzzer -dict=fuzz/driver.dict -max_len=512 -max_total_time=600 <work dir> fuzz/driver-corpus
//
// Lines that would only spend time (long advances, many frames) are cut to a short budget, and
// `quit` is skipped, so each input stays fast; everything else runs as the driver runs it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "apps/cli/CliSession.h"
#include "apps/cli/CommandParsing.h"
#include "engine/storage/DataFolder.h"

namespace {

using presswork::cli::CliSession;

constexpr size_t kMostLinesPerInput = 32;
constexpr double kMostAdvanceSeconds = 2;
constexpr int64_t kMostFrames = 120;

[[noreturn]] void Fault(const char* what, std::string_view line, const std::string& reply) {
  std::fprintf(stderr, "%s\n  line:  %s\n  reply: %s\n", what,
               nlohmann::json(std::string(line)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace).c_str(),
               reply.c_str());
  std::abort();
}

CliSession& Session() {
  static std::unique_ptr<CliSession> session = [] {
    presswork::cli::CliOptions options;
    options.debug = true;
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("presswork-driver-fuzz-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    options.dataFolder = folder;
    presswork::GameDataResult data = presswork::LoadGameData(options.dataRoot);
    if (!data.data) {
      std::fprintf(stderr, "bad data: %s\n", data.error.c_str());
      std::abort();
    }
    options.gameData = std::move(*data.data);
    return std::make_unique<CliSession>(options);
  }();
  return *session;
}

// True for lines run as they are; a line that would take long is left out.
bool WithinBudget(std::string_view line) {
  const auto words = presswork::cli::SplitWords(line);
  if (words.empty()) return true;
  if (words[0] == "quit") return false;
  if (words[0] == "advance" && words.size() == 2) {
    const auto s = presswork::cli::ParseSeconds(words[1]);
    return !s || *s <= kMostAdvanceSeconds;
  }
  if ((words[0] == "frames" && words.size() == 2) || (words[0] == "drag" && words.size() == 6)) {
    const auto n = presswork::cli::ParseInteger(words.back());
    return !n || *n <= kMostFrames;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Session();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CliSession& session = Session();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t lines = 0;
  for (size_t start = 0; start <= input.size() && lines < kMostLinesPerInput;) {
    size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;
    // As the driver's reader: blank lines and comments are not commands.
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#' || !WithinBudget(line)) continue;
    ++lines;
    const presswork::cli::Reply reply = session.Execute(line);
    if (reply.json.find('\n') != std::string::npos) Fault("reply spans lines", line, reply.json);
    nlohmann::json parsed;
    try {
      parsed = nlohmann::json::parse(reply.json);
    } catch (const nlohmann::json::exception& e) {
      Fault(e.what(), line, reply.json);
    }
    if (!parsed.is_object() || !parsed.contains("ok") || parsed["ok"] != reply.ok) Fault("reply's ok is wrong", line, reply.json);
    if (!reply.ok && reply.error.empty()) Fault("failure without a message", line, reply.json);
  }
  return 0;
}
