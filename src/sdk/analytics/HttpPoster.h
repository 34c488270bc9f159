#pragma once
// One HTTP POST at a time, answered later: the upload queue starts a request and asks for its
// answer once a frame, so no frame waits for the network. Each client brings its own (plain
// sockets on a worker thread on the desktop, the page's fetch in the browser).

#include <optional>
#include <string>

namespace presswork {

class IHttpPoster {
 public:
  virtual ~IHttpPoster() = default;
  // Starts posting body (JSON lines) to url; false while the previous request is still out.
  virtual bool Start(const std::string& url, std::string body) = 0;
  // The answer of the request that was out, once: its HTTP status, or 0 when none came (no
  // connection, a time-out, a reply that is not HTTP). Empty while it is out or when none is.
  virtual std::optional<int> Poll() = 0;
};

}  // namespace presswork
