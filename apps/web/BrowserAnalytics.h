#pragma once
// The analytics of the browser client: the recording sink with a bounded queue of records in the
// page's IndexedDB data folder (the analytics file, rotated at a small size so the two files it
// keeps stay small; each write is copied to IndexedDB), the upload through fetch when the remote
// value "analytics_url" names a service, its queue in the same folder, and the page's reading of
// the records (window.presswork.analytics()).

#include <memory>
#include <string>

namespace presswork {
class AnalyticsFile;
class AnalyticsUpload;
class JsonLinesAnalytics;
}  // namespace presswork

namespace presswork::web {

class BrowserAnalytics {
 public:
  // The records kept in the page: each of its two files holds at most this much.
  static constexpr size_t kRotateBytes = 256u * 1024;

  // Made after the engine and the remote configuration, before the first scene.
  explicit BrowserAnalytics(const std::string& dataFolder);
  ~BrowserAnalytics();
  BrowserAnalytics(const BrowserAnalytics&) = delete;
  BrowserAnalytics& operator=(const BrowserAnalytics&) = delete;

  // Every kept record, oldest first, as a JSON array of the record objects.
  std::string RecordsJson();

 private:
  std::unique_ptr<JsonLinesAnalytics> sink_;
  std::unique_ptr<AnalyticsFile> file_;
  std::unique_ptr<AnalyticsUpload> upload_;
};

}  // namespace presswork::web
