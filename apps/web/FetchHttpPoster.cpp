#include "FetchHttpPoster.h"

#include <emscripten/emscripten.h>

// The request's state lives with the page: null while it is out, then the status (0 when fetch
// failed: no connection, refused by the browser).
EM_JS(void, presswork_fetch_start, (const char* url, const char* body), {
  var request = { status: null };
  Module.pressworkFetch = request;
  fetch(UTF8ToString(url), { method: 'POST', headers: { 'Content-Type': 'text/plain;charset=UTF-8' },
                             body: UTF8ToString(body) })
    .then(function (response) { request.status = response.status; })
    .catch(function () { request.status = 0; });
});

EM_JS(int, presswork_fetch_poll, (), {
  var request = Module.pressworkFetch;
  if (!request || request.status === null) return -1;
  Module.pressworkFetch = null;
  return request.status;
});

namespace presswork::web {

bool FetchHttpPoster::Start(const std::string& url, std::string body) {
  if (out_) return false;
  presswork_fetch_start(url.c_str(), body.c_str());
  out_ = true;
  return true;
}

std::optional<int> FetchHttpPoster::Poll() {
  if (!out_) return std::nullopt;
  const int status = presswork_fetch_poll();
  if (status < 0) return std::nullopt;
  out_ = false;
  return status;
}

}  // namespace presswork::web
