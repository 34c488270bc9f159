#pragma once
// An ad mediation service the test drives by hand: it records the calls, holds an advert per
// format when told, and fires a format's callbacks when the test says.

#include <array>
#include <string>
#include <vector>

#include "src/sdk/ads/AdMediation.h"

namespace presswork::test {

class FakeAdMediation final : public IAdMediation {
 public:
  void Initialize(const std::string&, bool consent, std::function<void()> onStarted) override {
    hasConsent = consent;
    started = std::move(onStarted);
  }
  bool HasUserConsent() const override { return hasConsent; }
  void SetHasUserConsent(bool consent) override { hasConsent = consent; }
  void SetUserId(const std::string& id) override { userId = id; }
  void SetCallbacks(AdFormat format, const AdCallbacks* c) override { callbacks[Index(format)] = c; }
  void Load(AdFormat format, const std::string&) override { ++loads[Index(format)]; }
  bool IsReady(AdFormat format, const std::string&) const override { return ready[Index(format)]; }
  void Show(AdFormat format, const std::string&) override {
    ++shows[Index(format)];
    ready[Index(format)] = false;
  }
  void Hide(AdFormat format, const std::string&) override { ++hides[Index(format)]; }

  // Fires one callback of the format, if registered.
  void Fire(AdFormat format, std::function<void(const AdInfo&)> AdCallbacks::*which) {
    const AdCallbacks* c = callbacks[Index(format)];
    if (c && c->*which) (c->*which)(info);
  }
  static size_t Index(AdFormat f) { return static_cast<size_t>(f); }

  std::function<void()> started;
  bool hasConsent = false;
  std::string userId;
  std::array<const AdCallbacks*, 4> callbacks{};
  std::array<bool, 4> ready{};
  std::array<int, 4> loads{};
  std::array<int, 4> shows{};
  std::array<int, 4> hides{};
  AdInfo info{"TestNetwork", 0.02, "exact", "", "unit", "REWARDED"};
};

}  // namespace presswork::test
