/*
 * Carries one POST at a time from the calling thread to a worker thread, and its status back, with
 * the shared state under lock_. Start stores the request and wakes Work, which makes the request
 * with the lock released and leaves the status in answer_ until Poll takes it. Until then Start
 * refuses, so a caller goes round in the order Start, Poll until it gives a value, Start. A status
 * of 0 means no usable answer: a bad address, a failed connection or send, or a reply that is not
 * HTTP/1.
 */
#include "PosixHttpPoster.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace presswork::apps {
namespace {

struct Target {
  std::string host, port = "80", path = "/";
};

std::optional<Target> ParseUrl(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  if (!url.starts_with(scheme)) return std::nullopt;
  url.remove_prefix(scheme.size());
  Target target;
  const size_t slash = url.find('/');
  std::string_view authority = url.substr(0, slash);
  if (slash != std::string_view::npos) target.path = std::string(url.substr(slash));
  const size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    target.port = std::string(authority.substr(colon + 1));
    authority = authority.substr(0, colon);
  }
  if (!authority.empty() && authority.front() == '[' && authority.back() == ']')
    authority = authority.substr(1, authority.size() - 2);
  if (authority.empty() || target.port.empty()) return std::nullopt;
  target.host = std::string(authority);
  return target;
}

bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // No SIGPIPE from a server that closed early: that is a failed post, not the game's end.
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(sent));
  }
  return true;
}

// "HTTP/1.1 204 No Content" -> 204; 0 for anything else.
int StatusOf(std::string_view reply) {
  if (!reply.starts_with("HTTP/1.")) return 0;
  const size_t space = reply.find(' ');
  // Three digits must fit after the space: "HTTP/1.1 204" has its space at 8 and 12 characters,
  // just enough.
  if (space == std::string_view::npos || space + 4 > reply.size()) return 0;
  int status = 0;
  for (size_t i = space + 1; i < space + 4; ++i) {
    if (reply[i] < '0' || reply[i] > '9') return 0;
    status = status * 10 + (reply[i] - '0');
  }
  return status;
}

}  // namespace

// worker_ is the last member declared, so everything Work reads exists before the thread starts.
PosixHttpPoster::PosixHttpPoster() : worker_([this] { Work(); }) {}

PosixHttpPoster::~PosixHttpPoster() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
  }
  wake_.notify_all();
  worker_.join();
}

bool PosixHttpPoster::Start(const std::string& url, std::string body) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (pending_ || answer_) return false;
    pending_ = true;
    url_ = url;
    body_ = std::move(body);
  }
  wake_.notify_all();
  return true;
}

std::optional<int> PosixHttpPoster::Poll() {
  std::lock_guard<std::mutex> hold(lock_);
  std::optional<int> answer = answer_;
  answer_.reset();
  return answer;
}

void PosixHttpPoster::Work() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    wake_.wait(hold, [this] { return stop_ || (pending_ && !answer_); });
    if (stop_) return;
    const std::string url = url_, body = std::move(body_);
    // pending_ stays true while the lock is off, so Start cannot replace url_ or body_ and Poll
    // finds no answer yet.
    hold.unlock();
    const int status = Post(url, body);
    hold.lock();
    pending_ = false;
    answer_ = status;
  }
}

// Setting socket_ and reading stop_ under one lock leaves no gap: either the destructor finds the
// connection and shuts it down, or the worker learns here that it must not connect.
bool PosixHttpPoster::Register(int fd) {
  std::lock_guard<std::mutex> hold(lock_);
  socket_ = fd;
  return fd < 0 || !stop_;
}

int PosixHttpPoster::Post(const std::string& url, const std::string& body) {
  const std::optional<Target> target = ParseUrl(url);
  if (!target) return 0;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(target->host.c_str(), target->port.c_str(), &hints, &found) != 0) return 0;
  int fd = -1;
  // The addresses are tried in the order found until one connects; fd goes back to -1 after a
  // failure, which keeps the loop going.
  for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // Linux bounds connect by the send time-out, and each send and read by theirs.
    timeval timeout{kTimeoutSeconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (!Register(fd) || ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
      // Unregistered before the close, since the system may give the same number to another file,
      // which the destructor would then shut down.
      Register(-1);
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  if (fd < 0) return 0;

  std::string request = "POST " + target->path + " HTTP/1.1\r\nHost: " + target->host;
  if (target->port != "80") request += ":" + target->port;
  request += "\r\nContent-Type: application/x-ndjson\r\nContent-Length: " + std::to_string(body.size()) +
             "\r\nConnection: close\r\n\r\n";
  int status = 0;
  if (SendAll(fd, request) && SendAll(fd, body)) {
    // The status line is all that matters; the rest of the reply is read off and dropped.
    std::string reply;
    char chunk[4096];
    for (ssize_t got; (got = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) {
      // Chunks are added only below 64 bytes, so reply stays under 64 + 4096 bytes however much
      // the server sends.
      if (reply.size() < 64) reply.append(chunk, static_cast<size_t>(got));
      if (reply.find("\r\n") != std::string::npos) break;
    }
    status = StatusOf(reply);
  }
  Register(-1);
  ::close(fd);
  return status;
}

}  // namespace presswork::apps
