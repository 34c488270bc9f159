#include "src/sdk/analytics/AnalyticsFile.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace presswork {

AnalyticsFile::AnalyticsFile(std::string path, size_t rotateBytes) : path_(std::move(path)), rotateBytes_(rotateBytes) {}

AnalyticsFile::~AnalyticsFile() {
  Flush();
  if (file_) std::fclose(file_);
}

std::string AnalyticsFile::RotatedPath(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".1";
  return path.substr(0, dot) + ".1" + path.substr(dot);
}

void AnalyticsFile::Write(std::string_view line) {
  if (buffer_.size() + line.size() >= kMaxBufferedBytes) {
    // Only while the file cannot be written: the wait is given up rather than memory.
    buffer_.clear();
  }
  buffer_.append(line);
  buffer_ += '\n';
}

void AnalyticsFile::Tick(double realSeconds) {
  if (buffer_.empty() || realSeconds - lastWrite_ < kFlushSeconds) return;
  lastWrite_ = realSeconds;
  Flush();
}

bool AnalyticsFile::Open() {
  if (file_) return true;
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) {
    if (!warned_) engine::Log::Warning("#Analytics# cannot write " + path_ + ": " + std::strerror(errno));
    warned_ = true;
    return false;
  }
  std::fseek(file_, 0, SEEK_END);
  const long at = std::ftell(file_);
  size_ = at > 0 ? static_cast<size_t>(at) : 0;
  return true;
}

void AnalyticsFile::Rotate() {
  std::fclose(file_);
  file_ = nullptr;
  if (std::rename(path_.c_str(), RotatedPath(path_).c_str()) != 0 && !warned_) {
    engine::Log::Warning("#Analytics# cannot rotate " + path_ + ": " + std::strerror(errno));
    warned_ = true;
  }
  // Whether or not the rename went through, the lines go on into a file of their own.
  file_ = std::fopen(path_.c_str(), "wb");
  size_ = 0;
}

void AnalyticsFile::Flush() {
  if (buffer_.empty() || !Open()) return;
  size_t from = 0;
  bool ok = true;
  while (ok && from < buffer_.size()) {
    // As many whole lines as fit under the limit; a file always takes at least one.
    size_t to = from;
    for (size_t next; to < buffer_.size(); to = next) {
      next = buffer_.find('\n', to) + 1;
      if (size_ + (next - from) > rotateBytes_ && (size_ > 0 || to > from)) break;
    }
    if (to == from) {
      Rotate();
      if (!file_) break;
      continue;
    }
    ok = std::fwrite(buffer_.data() + from, 1, to - from, file_) == to - from;
    size_ += to - from;
    from = to;
  }
  ok = ok && file_ && std::fflush(file_) == 0;
  if (!ok && !warned_) {
    engine::Log::Warning("#Analytics# writing " + path_ + " failed: " + std::strerror(errno));
    warned_ = true;
  }
  buffer_.clear();
  if (ok && onWritten_) onWritten_();
}

}  // namespace presswork
