#pragma once
// The button that stands in for a buy button while a rewarded advert may grant the purchase. It
// only forwards the tap to its owner's click action; showing and hiding it activates and
// deactivates its object. The kind tells the production line's buttons (Mint) from the
// town's, so each side can limit how many of its own are shown at once.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "src/app/input/IClickable.h"

namespace presswork {

enum class RewardedWorldUIType : int32_t {
  Mint = 0,  // the production line
  City = 1,
  LivingTown = 2,
};

class RewardedWorldUIButton : public engine::Component, public IClickable {
 public:
  RewardedWorldUIButton() = default;
  explicit RewardedWorldUIButton(RewardedWorldUIType type) : rewardedWorldUIType(type) {}

  // Set by the owning button; cleared once its purchase is done.
  std::function<void()> clickAction;

  void Click() override;
  void Show();
  void Hide();

  RewardedWorldUIType Type() const { return rewardedWorldUIType; }
  bool IsShown() const;

  // Buttons of this kind shown in the loaded scenes now.
  static int CountShown(RewardedWorldUIType type);

 private:
  RewardedWorldUIType rewardedWorldUIType = RewardedWorldUIType::Mint;  // authored
};

}  // namespace presswork
