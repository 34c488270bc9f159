#pragma once
// The optional upload of the records to an analytics service: an output of the recording sink
// that keeps a queue, posts it in batches of JSON lines and keeps it across restarts.
//
// Delivery: a record leaves the queue only when the service answered its batch with a 2xx. A
// record is written to the queue's file before it is first posted, and a delivered batch is
// marked in the file after its 2xx, so a record survives a quit, a kill or a failed post until
// it is delivered. Between a 2xx and its mark (a kill at that moment) and when an answer is lost
// on the way, the batch is posted again on the next try; every record carries its id
// ("<run>-<n>"), so a receiver that keeps the ids it has taken counts each record exactly once.
//
// A failed post (no answer, a 5xx, 408 or 429) is tried again after 1 s, then 2, 4, ... up to a
// minute; a 2xx resets the wait. Any other answer (a 4xx) is the service refusing the batch for
// good: it is dropped with an error in the log rather than blocking the queue forever.
//
// The file holds the queue's records, one a line, and lines {"delivered":n} saying that the n
// oldest records not yet marked are delivered. It is read and rewritten with only the waiting
// records when the upload starts, appended to while it runs, and emptied when the queue is.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "src/sdk/analytics/HttpPoster.h"
#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace presswork {

class AnalyticsUpload final : public IAnalyticsLineOutput {
 public:
  static constexpr const char* kQueueFileName = "analytics-queue.jsonl";
  static constexpr size_t kBatchRecords = 100;
  // Records waiting at most; newer ones are dropped (and counted in the log) while the service
  // stays away that long.
  static constexpr size_t kMaxQueued = 20'000;
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kMaxRetrySeconds = 60;
  static constexpr double kSaveSeconds = 1;
  // After a delivery, the next batch waits this long for records to gather.
  static constexpr double kBatchSeconds = 1;

  AnalyticsUpload(std::string url, std::string queuePath, std::unique_ptr<IHttpPoster> poster);
  ~AnalyticsUpload() override;
  AnalyticsUpload(const AnalyticsUpload&) = delete;
  AnalyticsUpload& operator=(const AnalyticsUpload&) = delete;

  void Write(std::string_view line) override;
  // Takes the answer of the batch that was out, writes new records to the file once a second,
  // and posts the next batch when its time has come.
  void Tick(double realSeconds) override;
  void Flush() override;

  size_t Queued() const { return queue_.size(); }
  bool Posting() const { return inFlight_ > 0; }
  const std::string& Url() const { return url_; }

 private:
  void Load();
  bool OpenForAppend();
  void Answered(int status, double now);
  void MarkDelivered(size_t records);

  std::string url_;
  std::string path_;
  std::unique_ptr<IHttpPoster> poster_;
  std::deque<std::string> queue_;  // oldest first
  size_t unsaved_ = 0;             // the newest records not yet in the file
  size_t inFlight_ = 0;            // the oldest records, out in the batch being posted
  std::FILE* file_ = nullptr;
  double nextPost_ = 0;
  double retryWait_ = kFirstRetrySeconds;
  double lastSave_ = 0;
  size_t dropped_ = 0;
  bool warned_ = false;
};

// Whether the url is one the desktop upload can reach: "http://host[:port][/path]".
bool IsPlainHttpUrl(std::string_view url);

// The remote value "analytics_url" when it is a text, else empty: where the clients upload when
// they are not told otherwise.
std::string RemoteAnalyticsUrl();

}  // namespace presswork
