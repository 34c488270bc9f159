#pragma once
// The analytics file: records appended as JSON lines to a file of the data folder
// ("analytics.jsonl"). Lines wait in memory and are written about once a second and when the
// application pauses or quits, through a file kept open, so a record costs no file operation of
// its own. When the next line would take the file past its limit (5 MB), the file becomes the one
// older file kept ("analytics.1.jsonl", replacing the one before) and a fresh file starts: the
// records of a long play stay within twice the limit, and every line stays whole.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace presswork {

class AnalyticsFile final : public IAnalyticsLineOutput {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kRotateBytes = 5u * 1024 * 1024;
  static constexpr double kFlushSeconds = 1;
  // Lines kept while the file cannot be written, before the oldest wait is given up.
  static constexpr size_t kMaxBufferedBytes = 1u * 1024 * 1024;

  explicit AnalyticsFile(std::string path, size_t rotateBytes = kRotateBytes);
  ~AnalyticsFile() override;
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;

  // "analytics.jsonl" -> "analytics.1.jsonl".
  static std::string RotatedPath(const std::string& path);
  const std::string& Path() const { return path_; }

  // Called after each write that reached the file (the browser copies the folder to storage).
  void SetOnWritten(std::function<void()> fn) { onWritten_ = std::move(fn); }

  void Write(std::string_view line) override;
  void Tick(double realSeconds) override;
  void Flush() override;

 private:
  bool Open();
  void Rotate();

  std::string path_;
  size_t rotateBytes_;
  std::FILE* file_ = nullptr;
  size_t size_ = 0;       // bytes in the file
  std::string buffer_;    // whole lines, each with its newline
  double lastWrite_ = 0;
  bool warned_ = false;   // a failing file is reported once, not every second
  std::function<void()> onWritten_;
};

}  // namespace presswork
