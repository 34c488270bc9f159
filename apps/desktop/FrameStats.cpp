/*
 * Turns frame timings into means on stderr and, when a log was opened, one line per frame in a
 * file. FrameLoop hands each frame it runs to Add and Write. Report is called about every two
 * seconds and once at the end, and clears the sums after printing.
 */
#include "FrameStats.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace presswork::desktop {

namespace {

// The renderer's draw calls of the last frame, when its statistics carry them.
template <class Stats>
int DrawCalls(const Stats& stats) {
  // Tested at compile time, so a statistics type without the field still builds and gives -1.
  if constexpr (requires { stats.drawCalls; })
    return static_cast<int>(stats.drawCalls);
  else
    return -1;
}

}  // namespace

// Undrawn frames count in the divisor too: 60 ms of rendering over 120 frames, 30 of them drawn,
// is reported as 0.50 ms, not 2.00.
void FrameMeans::Add(const FrameTimes& times, bool drawn) {
  sum_.engineMs += times.engineMs;
  sum_.renderMs += times.renderMs;
  sum_.swapMs += times.swapMs;
  ++frames_;
  if (drawn) ++drawn_;
}

void FrameMeans::Report(double atSeconds, const engine::gl::RenderStats& stats) {
  if (frames_ == 0) return;
  const double n = frames_;
  std::fprintf(stderr,
               "[frame] t=%.1fs frames=%d drawn=%d mean %.2f ms (engine %.2f, render %.2f, swap %.2f) boxes=%d "
               "translucent=%d quads=%d draws=%d redrawn=%.0f%%\n",
               atSeconds, frames_, drawn_, sum_.TotalMs() / n, sum_.engineMs / n, sum_.renderMs / n, sum_.swapMs / n,
               stats.boxes, stats.translucentBoxes, stats.quads, DrawCalls(stats), 100.0 * stats.redrawn);
  *this = {};
}

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    engine::Log::Error("--frame-log: cannot write " + path);
    return false;
  }
  // The names follow the order of the values in Write; change both together.
  std::fputs("# frame seconds engine_ms render_ms swap_ms total_ms drawn boxes translucent quads draw_calls\n", file_);
  return true;
}

void FrameLog::Write(long frame, double atSeconds, const FrameTimes& times, bool drawn,
                     const engine::gl::RenderStats& stats) {
  if (!file_) return;
  std::fprintf(file_, "%ld %.4f %.3f %.3f %.3f %.3f %d %d %d %d %d\n", frame, atSeconds, times.engineMs, times.renderMs,
               times.swapMs, times.TotalMs(), drawn ? 1 : 0, stats.boxes, stats.translucentBoxes, stats.quads,
               DrawCalls(stats));
}

}  // namespace presswork::desktop
