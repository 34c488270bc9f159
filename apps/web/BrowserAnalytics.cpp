/*
 * Connects the analytics sink to a file in the data folder and, when a remote address is set, to
 * an upload queue. The constructor attaches these outputs before it installs the sink. RecordsJson
 * reads the file and its rotated predecessor back for the page.
 */
#include "BrowserAnalytics.h"

#include "BrowserStorage.h"
#include "FetchHttpPoster.h"
#include "engine/core/Engine.h"
#include "engine/storage/FileIO.h"
#include "src/sdk/analytics/AnalyticsFile.h"
#include "src/sdk/analytics/AnalyticsPump.h"
#include "src/sdk/analytics/AnalyticsUpload.h"
#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace presswork::web {

BrowserAnalytics::BrowserAnalytics(const std::string& dataFolder)
    : sink_(std::make_unique<JsonLinesAnalytics>()),
      file_(std::make_unique<AnalyticsFile>(dataFolder + "/" + AnalyticsFile::kFileName, kRotateBytes)) {
  // Written files stay in memory until a sync, so the file asks for one when it has written.
  file_->SetOnWritten(RequestStorageSync);
  sink_->AddOutput(file_.get());
  const std::string url = RemoteAnalyticsUrl();
  if (!url.empty()) {
    upload_ = std::make_unique<AnalyticsUpload>(url, dataFolder + "/" + AnalyticsUpload::kQueueFileName,
                                                std::make_unique<FetchHttpPoster>());
    sink_->AddOutput(upload_.get());
  }
  Analytics::SetSink(sink_.get());
  AnalyticsPump::Install();
}

BrowserAnalytics::~BrowserAnalytics() {
  if (engine::Engine::Exists() && &Analytics::Sink() == sink_.get()) Analytics::SetSink(nullptr);
  // Flushed here while file_ and upload_, given to the sink as plain pointers, still exist.
  sink_->Flush();
}

std::string BrowserAnalytics::RecordsJson() {
  // What waits for its second is written first, so the page sees every record made so far.
  file_->Flush();
  std::string json = "[";
  for (const std::string& path : {AnalyticsFile::RotatedPath(file_->Path()), file_->Path()}) {
    std::string bytes;
    if (!engine::FileExists(path) || !engine::ReadFile(path, bytes)) continue;
    // Only lines ended by a newline are copied: {a}, a newline, then {b} without one gives [{a}].
    for (size_t at = 0, end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
      if (json.size() > 1) json += ',';
      json.append(bytes, at, end - at);
    }
  }
  json += ']';
  return json;
}

}  // namespace presswork::web
