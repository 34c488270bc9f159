/*
 * Runs test commands between frames: Poll takes in what standard input has, cuts it into lines and
 * hands them to Answer, which replies on standard output through Reply. A screenshot cannot be
 * answered at once, so its file name is left in requests_ for the frame loop, and while it stands
 * there no further line is answered. AnswerScreenshot sends that reply and clears the name, and
 * the next Poll goes on with the lines kept in buffer_.
 */
#include "AutomationChannel.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "../common/WindowLifecycle.h"
#include "DesktopWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "src/automation/Finger.h"
#include "src/automation/StateReport.h"
#include "src/automation/TestCommands.h"

namespace presswork::desktop {

namespace {

constexpr size_t kReadChunk = 4096;
// A line longer than this is no command; it is answered as an error and dropped.
constexpr size_t kLongestLine = 64 * 1024;

bool InputWaiting() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  // A closed pipe may show only POLLHUP; counting it as input lets read return 0, which is how
  // Poll notices the end.
  return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP)) != 0;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

nlohmann::json Failure(const std::string& error) { return {{"ok", false}, {"error", error}}; }

}  // namespace

void AutomationChannel::Poll(engine::Engine& engine, DesktopWindow& window) {
  char chunk[kReadChunk];
  while (!endOfInput_ && InputWaiting()) {
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n <= 0) {
      endOfInput_ = true;
      break;
    }
    buffer_.append(chunk, static_cast<size_t>(n));
    // A full chunk may have more behind it, so the loop asks InputWaiting again before the next
    // read, which could otherwise block.
    if (static_cast<size_t>(n) < sizeof chunk) break;
  }
  size_t start = 0;
  while (requests_.screenshot.empty() && !requests_.quit) {
    const size_t end = buffer_.find('\n', start);
    if (end == std::string::npos) break;
    Answer(buffer_.substr(start, end - start), engine, window);
    start = end + 1;
  }
  // Only the answered lines go: of "state\nlocate a" the first 6 characters are erased, and
  // "locate a" waits for its newline.
  buffer_.erase(0, start);
  if (buffer_.size() > kLongestLine) {
    Reply(Failure("a command line longer than 64 KiB").dump());
    buffer_.clear();
  }
  // Complete lines held back by a screenshot are still answered after the input has ended; only
  // then does the end count as a quit.
  if (endOfInput_ && requests_.screenshot.empty() && buffer_.find('\n') == std::string::npos) requests_.quit = true;
}

void AutomationChannel::Answer(const std::string& text, engine::Engine& engine, DesktopWindow& window) {
  const std::string_view line = Trim(text);
  if (line.empty() || line.front() == '#') return;
  const size_t space = line.find(' ');
  const std::string_view command = line.substr(0, space);
  // The whole rest of the line is one argument, so an object path or a file name may contain
  // spaces.
  const std::string_view argument = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));
  // First: it also refuses lines that are not UTF-8, which the replies below would echo.
  if (auto answer = automation::AnswerTestCommand(engine.GetPlatform(), line)) {
    Reply(*answer);
  } else if (command == "state") {
    Reply(automation::FullStateText(engine));
  } else if (command == "locate") {
    if (argument.empty()) return Reply(Failure("locate needs an object path").dump());
    // Where a finger would touch it now; off screen or under something else it cannot be.
    std::string error;
    const auto point = automation::TouchPointOf(argument, &error);
    if (!point) return Reply(Failure(error).dump());
    const engine::Vector2 at = window.ToWindow(*point);
    const engine::Vector2 corner = window.Position();
    const engine::SceneObject* reached = automation::TouchTargetAt(*point);
    Reply(nlohmann::json{{"ok", true},
                         {"path", std::string(argument)},
                         {"at", {at.x, at.y}},
                         {"desktop", {corner.x + at.x, corner.y + at.y}},
                         {"screen", {point->x, point->y}},
                         {"target", reached ? reached->Name() : std::string()}}
              .dump());
  } else if (command == "screenshot") {
    if (argument.empty()) return Reply(Failure("screenshot needs a file").dump());
    // No reply yet: AnswerScreenshot sends it once the frame loop knows whether the file was
    // written.
    requests_.screenshot = std::string(argument);
  } else if (command == "pause" || command == "resume") {
    window.SetIconified(command == "pause");
    Reply(nlohmann::json{{"ok", true}, {"paused", window.lifecycle && window.lifecycle->Paused()}}.dump());
  } else if (command == "quit") {
    requests_.quit = true;
    Reply(nlohmann::json{{"ok", true}, {"quit", true}}.dump());
  } else {
    Reply(Failure("unknown command '" + std::string(command) + "'").dump());
  }
}

void AutomationChannel::AnswerScreenshot(bool written, int width, int height) {
  if (written)
    Reply(nlohmann::json{{"ok", true}, {"screenshot", requests_.screenshot}, {"size", {width, height}}}.dump());
  else
    Reply(Failure("cannot write the screenshot " + requests_.screenshot).dump());
  // Cleared only after the reply, which names the file; the empty name lets Poll go on with the
  // next line.
  requests_.screenshot.clear();
}

void AutomationChannel::Reply(const std::string& json) {
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  // Standard output into a pipe is buffered in blocks, so without the flush a test could wait for
  // a reply that is still held here.
  std::fflush(stdout);
}

}  // namespace presswork::desktop
