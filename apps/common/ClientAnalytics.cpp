/*
 * Sends the game's analytics records to a file in the data folder and, if asked, to an HTTP upload
 * and standard output. One sink fans records out to these outputs through plain pointers, while
 * this object owns them all and so must live as long as the sink is installed.
 */
#include "ClientAnalytics.h"

#include <cstdio>
#include <string>

#include "PosixHttpPoster.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/sdk/analytics/AnalyticsFile.h"
#include "src/sdk/analytics/AnalyticsPump.h"
#include "src/sdk/analytics/AnalyticsUpload.h"
#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace presswork::apps {

std::optional<std::string> CheckAnalyticsUrl(std::string_view url) {
  if (IsPlainHttpUrl(url)) return std::nullopt;
  return "--analytics-url needs an http:// address (http://host[:port][/path])";
}

ClientAnalytics::ClientAnalytics(const ClientAnalyticsOptions& options)
    : sink_(std::make_unique<JsonLinesAnalytics>()),
      file_(std::make_unique<AnalyticsFile>(options.dataFolder + "/" + AnalyticsFile::kFileName)) {
  sink_->AddOutput(file_.get());
  // An address from the command line wins over the remote one.
  uploadUrl_ = options.url.empty() ? RemoteAnalyticsUrl() : options.url;
  if (!uploadUrl_.empty() && !IsPlainHttpUrl(uploadUrl_)) {
    // The remote address hasn't been through CheckAnalyticsUrl, so it is tested here; a bad one
    // costs only the upload, not the start.
    engine::Log::Warning("#Analytics# the upload address '" + uploadUrl_ +
                         "' is not an http:// address; the records are not uploaded");
    uploadUrl_.clear();
  }
  if (!uploadUrl_.empty()) {
    upload_ = std::make_unique<AnalyticsUpload>(uploadUrl_, options.dataFolder + "/" + AnalyticsUpload::kQueueFileName,
                                                std::make_unique<PosixHttpPoster>());
    sink_->AddOutput(upload_.get());
  }
  if (options.echoToStdout) {
    // At once and whole, so a record shows before the reply of the command that made it.
    echo_ = std::make_unique<AnalyticsLineCallback>([](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    });
    sink_->AddOutput(echo_.get());
  }
  Analytics::SetSink(sink_.get());
  AnalyticsPump::Install();
}

ClientAnalytics::~ClientAnalytics() {
  // Another ClientAnalytics may have installed its own sink since, and that one must not be
  // removed.
  if (engine::Engine::Exists() && &Analytics::Sink() == sink_.get()) Analytics::SetSink(nullptr);
  // Flushed here while the outputs the sink points to still exist.
  sink_->Flush();
}

}  // namespace presswork::apps
