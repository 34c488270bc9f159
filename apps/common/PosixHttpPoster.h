#pragma once
// HTTP POST over plain POSIX sockets on a worker thread of its own, for the desktop clients'
// analytics upload: the main thread only hands over a body and later picks up the status, so no
// frame waits for a name lookup, a connection or a slow server. http:// only; one request at a
// time, each on a fresh connection ("Connection: close").

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "src/sdk/analytics/HttpPoster.h"

namespace presswork::apps {

class PosixHttpPoster final : public IHttpPoster {
 public:
  // A request that takes longer than this in any one step (connect, send, each read) has failed.
  static constexpr int kTimeoutSeconds = 10;

  PosixHttpPoster();
  // Cuts a request that is out short (its socket is shut down) and waits for the worker.
  ~PosixHttpPoster() override;
  PosixHttpPoster(const PosixHttpPoster&) = delete;
  PosixHttpPoster& operator=(const PosixHttpPoster&) = delete;

  bool Start(const std::string& url, std::string body) override;
  std::optional<int> Poll() override;

 private:
  void Work();
  // One POST on the worker, waiting for the answer: the status, or 0.
  int Post(const std::string& url, const std::string& body);
  // Makes fd the connection the destructor may cut (-1: none); false when it is already stopping.
  bool Register(int fd);

  std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool pending_ = false;  // a request waits for the worker or is being made
  std::optional<int> answer_;
  std::string url_, body_;
  int socket_ = -1;  // the open connection, under lock_
  std::thread worker_;
};

}  // namespace presswork::apps
