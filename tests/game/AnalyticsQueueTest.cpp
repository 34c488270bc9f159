// The upload queue's file while a post is slow to answer: records made meanwhile still reach the
// file on their second, so a kill during a long post loses none of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "src/sdk/analytics/AnalyticsUpload.h"

namespace presswork {
namespace {

// A post that is never answered.
class StalledPoster final : public IHttpPoster {
 public:
  explicit StalledPoster(int& posts) : posts_(posts) {}
  bool Start(const std::string&, std::string) override {
    ++posts_;
    return true;
  }
  std::optional<int> Poll() override { return std::nullopt; }

 private:
  int& posts_;
};

int LinesIn(const std::string& path) {
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

TEST(AnalyticsQueueTest, RecordsReachTheQueueFileWhileAPostIsOut) {
  const std::string folder = test::FreshTestFolder("analytics-queue");
  const std::string path = folder + "/" + AnalyticsUpload::kQueueFileName;
  engine::Engine engine;
  int posts = 0;
  {
    AnalyticsUpload upload("http://collector/", path, std::make_unique<StalledPoster>(posts));
    upload.Write(R"({"id":"a-1"})");
    upload.Tick(0);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(LinesIn(path), 1) << "a record is in the file before it is posted";
    upload.Write(R"({"id":"a-2"})");
    upload.Tick(0.5);
    upload.Tick(1.5);
    EXPECT_EQ(LinesIn(path), 2) << "the second record is kept though the first post is still out";
    EXPECT_EQ(posts, 1) << "one post at a time";
  }
  int again = 0;
  AnalyticsUpload restarted("http://collector/", path, std::make_unique<StalledPoster>(again));
  EXPECT_EQ(restarted.Queued(), 2u) << "neither record was delivered, so both wait";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace presswork
