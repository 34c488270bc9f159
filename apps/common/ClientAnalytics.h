#pragma once
// The analytics of the desktop clients (the window and the driver): the recording sink with the
// analytics file in the data folder, the upload when an address is given (--analytics-url, else
// the remote value "analytics_url"), and for the driver each record on standard output. Made
// after the engine and the remote configuration, before the first scene; while it lives every
// record of the game goes through it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace presswork {
class AnalyticsFile;
class AnalyticsLineCallback;
class AnalyticsUpload;
class JsonLinesAnalytics;
}  // namespace presswork

namespace presswork::apps {

struct ClientAnalyticsOptions {
  std::string dataFolder;
  std::string url;            // --analytics-url; empty: the remote value, if any
  bool echoToStdout = false;  // --analytics-stdout
};

class ClientAnalytics {
 public:
  explicit ClientAnalytics(const ClientAnalyticsOptions& options);
  // Writes out what waits and gives the game the null sink again.
  ~ClientAnalytics();
  ClientAnalytics(const ClientAnalytics&) = delete;
  ClientAnalytics& operator=(const ClientAnalytics&) = delete;

  // Where the upload goes; empty when there is none.
  const std::string& UploadUrl() const { return uploadUrl_; }

 private:
  std::unique_ptr<JsonLinesAnalytics> sink_;
  std::unique_ptr<AnalyticsFile> file_;
  std::unique_ptr<AnalyticsUpload> upload_;
  std::unique_ptr<AnalyticsLineCallback> echo_;
  std::string uploadUrl_;
};

// The reason an --analytics-url value cannot be used, or none.
std::optional<std::string> CheckAnalyticsUrl(std::string_view url);

}  // namespace presswork::apps
