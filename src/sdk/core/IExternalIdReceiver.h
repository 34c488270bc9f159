#pragma once
// A located service that takes the game's user id (the analytics, attribution and social SDKs).

#include <string_view>

namespace presswork {

class IExternalIdReceiver {
 public:
  virtual ~IExternalIdReceiver() = default;
  virtual void SetExternalId(std::string_view externalId) = 0;
};

}  // namespace presswork
