#pragma once
// HTTP POST through the page's fetch, for the browser's analytics upload: fetch runs beside the
// game and the upload picks up its status on a later frame. The body goes as text/plain, a
// "simple" request that needs no preflight; a service on another origin must still allow the
// page's origin (Access-Control-Allow-Origin) for its answer to be read.

#include "src/sdk/analytics/HttpPoster.h"

namespace presswork::web {

class FetchHttpPoster final : public IHttpPoster {
 public:
  bool Start(const std::string& url, std::string body) override;
  std::optional<int> Poll() override;

 private:
  bool out_ = false;
};

}  // namespace presswork::web
