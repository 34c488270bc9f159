// The analytics upload against a small local analytics service that the test runs on a free
// port: batches posted as JSON lines, failed posts tried again after doubling waits, a refused
// batch dropped, and every record taken exactly once by a service that keeps the ids it took,
// across a lost answer and a restart in the middle of the queue. The upload's clock is the
// test's own and stands still while a post is out, so the waits read exactly.

#if !defined(__EMSCRIPTEN__)

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "apps/common/PosixHttpPoster.h"
#include "engine/core/Engine.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/analytics/AnalyticsUpload.h"
#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace presswork {
namespace {

// An analytics service: it answers each POST by its script (then 204) and keeps the ids of the
// records of every batch it took. A batch is taken when it is answered with a 2xx, and also when
// the connection is closed unanswered after reading it: the service took it, the answer is lost.
class Collector {
 public:
  static constexpr int kCloseUnanswered = -1;

  explicit Collector(std::vector<int> script) : script_(std::move(script)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listen_, 8) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "the test service cannot listen";
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~Collector() {
    stop_ = true;
    thread_.join();
    ::close(listen_);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  // Every id taken, in order, as often as it was taken.
  std::vector<std::string> Taken() {
    std::lock_guard<std::mutex> hold(lock_);
    return taken_;
  }
  int Requests() {
    std::lock_guard<std::mutex> hold(lock_);
    return requests_;
  }
  std::string LastHead() {
    std::lock_guard<std::mutex> hold(lock_);
    return head_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd waiting{listen_, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int fd = ::accept(listen_, nullptr, nullptr);
      if (fd >= 0) Handle(fd);
    }
  }
  void Handle(int fd) {
    std::string request;
    char chunk[4096];
    size_t headEnd = std::string::npos, length = 0;
    for (ssize_t got; (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) {
      request.append(chunk, static_cast<size_t>(got));
      if (headEnd == std::string::npos && (headEnd = request.find("\r\n\r\n")) != std::string::npos) {
        const size_t at = request.find("Content-Length: ");
        length = at < headEnd ? std::stoul(request.substr(at + 16)) : 0;
      }
      if (headEnd != std::string::npos && request.size() >= headEnd + 4 + length) break;
    }
    std::lock_guard<std::mutex> hold(lock_);
    const int status = requests_ < static_cast<int>(script_.size()) ? script_[requests_] : 204;
    ++requests_;
    if (headEnd == std::string::npos) {
      ::close(fd);
      return;
    }
    head_ = request.substr(0, headEnd);
    if (status == kCloseUnanswered || (status >= 200 && status < 300)) {
      const std::string body = request.substr(headEnd + 4, length);
      for (size_t at = 0, end; (end = body.find('\n', at)) != std::string::npos; at = end + 1)
        taken_.push_back(nlohmann::json::parse(body.substr(at, end - at))["id"]);
    }
    if (status != kCloseUnanswered) {
      const std::string reply = "HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: 0\r\n\r\n";
      (void)!::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    ::close(fd);
  }

  std::vector<int> script_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex lock_;
  std::vector<std::string> taken_;
  int requests_ = 0;
  std::string head_;
  std::thread thread_;
};

// The real poster, noting the upload's clock at each post it starts.
class ClockedPoster final : public IHttpPoster {
 public:
  ClockedPoster(const double& clock, std::vector<double>& starts) : clock_(clock), starts_(starts) {}
  bool Start(const std::string& url, std::string body) override {
    const bool started = poster_.Start(url, std::move(body));
    if (started) starts_.push_back(clock_);
    return started;
  }
  std::optional<int> Poll() override { return poster_.Poll(); }

 private:
  apps::PosixHttpPoster poster_;
  const double& clock_;
  std::vector<double>& starts_;
};

class AnalyticsUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("presswork-upload-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string QueuePath() const { return (folder / AnalyticsUpload::kQueueFileName).string(); }

  // One run of a client: the recording sink with the upload as its output.
  struct Run {
    Run(AnalyticsUploadTest& test, const std::string& runId, const std::string& url)
        : sink(runId, [] { return 1767225600.0; }),
          upload(url, test.QueuePath(), std::make_unique<ClockedPoster>(test.clock, test.starts)) {
      sink.AddOutput(&upload);
    }
    void Record(int count) {
      for (int i = 0; i < count; ++i) sink.Event("machine_unlocked_" + std::to_string(i), {});
    }
    JsonLinesAnalytics sink;
    AnalyticsUpload upload;
  };

  // Ticks the upload until done() holds; the clock moves a quarter second a tick while no post is
  // out. The real-time limit only turns a hang into a failure.
  bool TickUntil(AnalyticsUpload& upload, const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      upload.Tick(clock);
      if (upload.Posting())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      else
        clock += 0.25;
    }
    return true;
  }
  static std::vector<std::string> Ids(const std::string& run, int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i <= to; ++i) ids.push_back(run + "-" + std::to_string(i));
    return ids;
  }

  std::filesystem::path folder;
  engine::Engine engine;  // the session count lives with the run
  double clock = 0;
  std::vector<double> starts;
};

TEST_F(AnalyticsUploadTest, EveryRecordIsTakenExactlyOnceThroughFailuresALostAnswerAndARestart) {
  Collector service({503, 503, Collector::kCloseUnanswered});
  {
    Run first(*this, "first", service.Url());
    first.Record(150);
    // The first batch is delivered on the fourth post; the other 50 wait for the next batch.
    ASSERT_TRUE(TickUntil(first.upload, [&] { return first.upload.Queued() == 50; }));
    EXPECT_EQ(starts, (std::vector<double>{0, 1, 3, 7})) << "tried again after 1, 2 and 4 s";
    EXPECT_FALSE(first.upload.Posting());
  }  // the client quits with 50 records in the queue
  // A write cut off by a crash leaves half a line at the end, never posted.
  std::ofstream(QueuePath(), std::ios::app) << "{\"t\":1,\"id\":\"torn";
  {
    Run second(*this, "second", service.Url());
    EXPECT_EQ(second.upload.Queued(), 50u) << "the queue is read back from the data folder";
    second.Record(10);
    ASSERT_TRUE(TickUntil(second.upload, [&] { return second.upload.Queued() == 0 && !second.upload.Posting(); }));
  }
  EXPECT_EQ(std::filesystem::file_size(QueuePath()), 0u) << "an empty queue leaves an empty file";
  EXPECT_EQ(service.LastHead().rfind("POST /collect HTTP/1.1\r\n", 0), 0u) << service.LastHead();
  EXPECT_NE(service.LastHead().find("Content-Type: application/x-ndjson"), std::string::npos);

  // The lost answer's batch came twice; a service that keeps ids counts every record once.
  std::map<std::string, int> times;
  for (const std::string& id : service.Taken()) ++times[id];
  std::vector<std::string> expected = Ids("first", 1, 150);
  for (const std::string& id : Ids("second", 1, 10)) expected.push_back(id);
  std::vector<std::string> distinct;
  for (const auto& [id, count] : times) distinct.push_back(id);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(distinct, expected);
  for (const auto& [id, count] : times) {
    const bool lostBatch = id.starts_with("first-") && std::stoi(id.substr(6)) <= 100;
    EXPECT_EQ(count, lostBatch ? 2 : 1) << id;
  }
}

TEST_F(AnalyticsUploadTest, AnAnswerThatRefusesForGoodDropsTheBatchWhileOthersAreTriedAgain) {
  struct Case {
    int firstAnswer;
    bool triedAgain;
  };
  for (const Case c : {Case{503, true}, Case{500, true}, Case{429, true}, Case{408, true},
                       Case{Collector::kCloseUnanswered, true}, Case{400, false}, Case{404, false},
                       Case{201, false}}) {
    SCOPED_TRACE(c.firstAnswer);
    std::filesystem::remove(QueuePath());
    starts.clear();
    Collector service({c.firstAnswer});
    Run run(*this, "run", service.Url());
    run.Record(3);
    ASSERT_TRUE(TickUntil(run.upload, [&] { return run.upload.Queued() == 0 && !run.upload.Posting(); }));
    EXPECT_EQ(service.Requests(), c.triedAgain ? 2 : 1);
    const size_t takenTimes = c.firstAnswer == Collector::kCloseUnanswered ? 2 : c.firstAnswer == 201 || c.triedAgain ? 1 : 0;
    EXPECT_EQ(service.Taken().size(), 3 * takenTimes);
  }
}

TEST_F(AnalyticsUploadTest, WaitsDoubleUpToAMinuteAndADeliveryStartsThemOver) {
  Collector service({503, 503, 503, 503, 503, 503, 503, 503, 204, 503});
  Run run(*this, "run", service.Url());
  run.Record(1);
  ASSERT_TRUE(TickUntil(run.upload, [&] { return run.upload.Queued() == 0; }));
  run.Record(1);
  ASSERT_TRUE(TickUntil(run.upload, [&] { return run.upload.Queued() == 0; }));
  std::vector<double> waits;
  for (size_t i = 1; i < starts.size(); ++i) waits.push_back(starts[i] - starts[i - 1]);
  // The second record waits out the second after the delivery, then its failure waits 1 s.
  EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 60, 60, 1, 1}));
}

TEST(AnalyticsUploadUrlTest, OnlyPlainHttpAddressesAreTaken) {
  for (const auto& [url, ok] : std::vector<std::pair<std::string, bool>>{{"http://127.0.0.1:8080/collect", true},
                                                                        {"http://collector", true},
                                                                        {"http://[::1]:9000/", true},
                                                                        {"https://collector/", false},
                                                                        {"http://", false},
                                                                        {"http:///path", false},
                                                                        {"collector:80", false}})
    EXPECT_EQ(IsPlainHttpUrl(url), ok) << url;
}

}  // namespace
}  // namespace presswork

#endif
