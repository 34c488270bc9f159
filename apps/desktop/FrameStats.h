#pragma once
// Frame timings: a mean over a stretch of frames printed now and then on stderr, and with
// --frame-log one line per frame in a file, for the client budgets.

#include <cstdio>
#include <string>

namespace engine::gl {
struct RenderStats;
}

namespace presswork::desktop {

struct FrameTimes {
  double engineMs = 0;  // engine.Frame and what the client does around it
  double renderMs = 0;  // the renderer's draw calls being issued
  double swapMs = 0;    // the buffer swap (where a software rasteriser does its work)
  double TotalMs() const { return engineMs + renderMs + swapMs; }
};

class FrameMeans {
 public:
  void Add(const FrameTimes& times, bool drawn);
  // Prints the means since the last report and starts over; nothing when no frame ran.
  void Report(double atSeconds, const engine::gl::RenderStats& stats);

 private:
  FrameTimes sum_;
  int frames_ = 0, drawn_ = 0;
};

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Opens the file and writes the column header; false (with a log line) when it cannot.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // One line: frame index, seconds since start, the times, whether it was drawn, the renderer's
  // counts (its draw calls when it counts them, else -1).
  void Write(long frame, double atSeconds, const FrameTimes& times, bool drawn, const engine::gl::RenderStats& stats);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace presswork::desktop
