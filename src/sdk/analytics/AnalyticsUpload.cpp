#include "src/sdk/analytics/AnalyticsUpload.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/RemoteConfigs.h"

namespace presswork {
namespace {

constexpr std::string_view kDeliveredMark = "{\"delivered\":";

bool Retried(int status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

bool IsPlainHttpUrl(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  if (!url.starts_with(scheme)) return false;
  const std::string_view rest = url.substr(scheme.size());
  const size_t hostEnd = rest.find_first_of(":/");
  return hostEnd != 0 && !rest.empty();
}

std::string RemoteAnalyticsUrl() {
  const RemoteValue* value = RemoteConfigService::Source().Find(RemoteConfigs::AnalyticsUrl);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

AnalyticsUpload::AnalyticsUpload(std::string url, std::string queuePath, std::unique_ptr<IHttpPoster> poster)
    : url_(std::move(url)), path_(std::move(queuePath)), poster_(std::move(poster)) {
  Load();
}

AnalyticsUpload::~AnalyticsUpload() {
  Flush();
  if (file_) std::fclose(file_);
  // The poster goes with this. A batch still out stays unmarked in the file, so it is posted
  // again on the next start.
}

void AnalyticsUpload::Load() {
  std::string bytes, error;
  if (engine::FileExists(path_) && !engine::ReadFile(path_, bytes, &error)) {
    engine::Log::Warning("#Analytics# the upload queue could not be read: " + error);
    return;
  }
  // Only whole lines count: a line cut off by a crash mid-write was never posted.
  for (size_t at = 0, end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string_view line(bytes.data() + at, end - at);
    if (line.starts_with(kDeliveredMark)) {
      const size_t delivered = std::strtoull(std::string(line.substr(kDeliveredMark.size())).c_str(), nullptr, 10);
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(std::min(delivered, queue_.size())));
    } else if (line.starts_with("{")) {
      queue_.emplace_back(line);
    }
  }
  if (queue_.size() > kMaxQueued) queue_.erase(queue_.begin() + kMaxQueued, queue_.end());
  if (bytes.empty()) return;
  std::string waiting;
  for (const std::string& record : queue_) {
    waiting += record;
    waiting += '\n';
  }
  if (!engine::WriteFileAtomic(path_, waiting, &error))
    engine::Log::Warning("#Analytics# the upload queue could not be rewritten: " + error);
  if (!queue_.empty())
    engine::Log::Info("#Analytics# " + std::to_string(queue_.size()) + " records wait from an earlier run for " + url_);
}

bool AnalyticsUpload::OpenForAppend() {
  if (file_) return true;
  file_ = std::fopen(path_.c_str(), "ab");
  if (!file_ && !warned_) {
    engine::Log::Warning("#Analytics# cannot write the upload queue " + path_ + ": " + std::strerror(errno));
    warned_ = true;
  }
  return file_ != nullptr;
}

void AnalyticsUpload::Write(std::string_view line) {
  if (queue_.size() >= kMaxQueued) {
    if (dropped_++ == 0)
      engine::Log::Warning("#Analytics# the upload queue is full (" + std::to_string(kMaxQueued) +
                           " records); newer records are not uploaded until it drains");
    return;
  }
  queue_.emplace_back(line);
  ++unsaved_;
}

void AnalyticsUpload::Flush() {
  if (unsaved_ == 0 || !OpenForAppend()) return;
  bool ok = true;
  for (size_t i = queue_.size() - unsaved_; ok && i < queue_.size(); ++i)
    ok = std::fputs(queue_[i].c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF;
  ok = ok && std::fflush(file_) == 0;
  if (!ok && !warned_) {
    engine::Log::Warning("#Analytics# writing the upload queue " + path_ + " failed: " + std::strerror(errno));
    warned_ = true;
  }
  // Posted all the same: a failing disk should not stop the upload, only its memory of it.
  unsaved_ = 0;
}

void AnalyticsUpload::MarkDelivered(size_t records) {
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(records));
  if (!OpenForAppend()) return;
  if (queue_.empty()) {
    // Nothing waits: the file starts over rather than growing with marks.
    std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "wb");
    return;
  }
  std::fprintf(file_, "{\"delivered\":%zu}\n", records);
  std::fflush(file_);
}

void AnalyticsUpload::Answered(int status, double now) {
  const size_t batch = inFlight_;
  inFlight_ = 0;
  if (status >= 200 && status < 300) {
    MarkDelivered(batch);
    retryWait_ = kFirstRetrySeconds;
    // Records made meanwhile gather into the next batch, unless a full one already waits.
    nextPost_ = queue_.size() >= kBatchRecords ? now : now + kBatchSeconds;
    return;
  }
  if (Retried(status)) {
    char line[96];
    std::snprintf(line, sizeof line, "; next try in %.0f s", retryWait_);
    engine::Log::Info("#Analytics# upload failed (" + (status == 0 ? std::string("no answer") : "HTTP " + std::to_string(status)) +
                      ")" + line);
    nextPost_ = now + retryWait_;
    retryWait_ = std::min(retryWait_ * 2, kMaxRetrySeconds);
    return;
  }
  engine::Log::Error("#Analytics# " + url_ + " refused " + std::to_string(batch) + " records with HTTP " +
                     std::to_string(status) + "; they are dropped");
  MarkDelivered(batch);
  retryWait_ = kFirstRetrySeconds;
  nextPost_ = now;
}

void AnalyticsUpload::Tick(double realSeconds) {
  if (inFlight_ > 0) {
    if (const std::optional<int> status = poster_->Poll()) Answered(*status, realSeconds);
  }
  if (inFlight_ > 0 || queue_.empty() || realSeconds < nextPost_) {
    // New records reach the file on their second even while a slow post is out.
    if (unsaved_ > 0 && realSeconds - lastSave_ >= kSaveSeconds) {
      lastSave_ = realSeconds;
      Flush();
    }
    return;
  }
  // A record is in the file before it is first posted, so a kill after the post loses nothing.
  Flush();
  lastSave_ = realSeconds;
  const size_t count = std::min(queue_.size(), kBatchRecords);
  std::string body;
  for (size_t i = 0; i < count; ++i) {
    body += queue_[i];
    body += '\n';
  }
  if (poster_->Start(url_, std::move(body))) inFlight_ = count;
}

}  // namespace presswork
