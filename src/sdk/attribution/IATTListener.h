#pragma once
// A located service told the outcome of the tracking-permission step: the advertising id
// ("no_id" without one) and whether tracking is allowed.

#include <string_view>

namespace presswork {

class IATTListener {
 public:
  virtual ~IATTListener() = default;
  virtual void OnAttStatusChanged(std::string_view idfa, bool attStatus) = 0;
};

}  // namespace presswork
