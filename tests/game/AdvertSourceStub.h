#pragma once
// An advert source whose answer the test sets, standing in for the SDK's rewarded handler in the
// game bridge from Install until it goes away.

#include "engine/core/Object.h"
#include "src/framework/systems/Vantor.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RewardedAdSource.h"

namespace presswork::test {

class AdvertSourceStub final : public IRewardedAdSource {
 public:
  AdvertSourceStub() = default;
  AdvertSourceStub(const AdvertSourceStub&) = delete;
  AdvertSourceStub& operator=(const AdvertSourceStub&) = delete;
  ~AdvertSourceStub() { Uninstall(); }

  bool IsRewardedReady() const override { return ready; }

  // Into the running game's bridge (a launch makes a new one).
  void Install() {
    Uninstall();
    framework_ = Vantor::GetSystem<FrameworkSystem>();
    if (FrameworkSystem* f = framework_.Get()) f->SetRewardedAdSource(this);
  }
  void Uninstall() {
    if (FrameworkSystem* f = framework_.Get()) f->SetRewardedAdSource(nullptr);
    framework_.Reset();
  }

  bool ready = true;

 private:
  engine::Ref<FrameworkSystem> framework_;
};

}  // namespace presswork::test
