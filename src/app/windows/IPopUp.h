#pragma once

namespace presswork {

// A pop-up closes when its background is tapped.
class IPopUp {
 public:
  virtual ~IPopUp() = default;
  virtual void OnBackgroundTap() = 0;
};

}  // namespace presswork
