#pragma once
// The investor while it stands in the world. Each time it shows up it works out its offer from
// the per-second estimate, puts it on its button and tells the HUD pointer where it stands. A
// tap asks for a rewarded advert and sends it away at once; the offer is paid only when the
// advert completes, at most once however the advert layer answers. It leaves on its own when its
// time runs out.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/offers/investor/InvestorOffer.h"

namespace presswork {

class CurrencySystem;
class InvestorWorldUIButton;
class OfflineEarningSystem;
class RemoteConfigurationSystem;

class InvestorController : public engine::Component {
 public:
  static constexpr const char* kRewardedSenderName = "button_investor";

  explicit InvestorController(InvestorWorldUIButton* button);

  void OnEnable() override { Initialize(); }
  void Update() override;

  void Initialize();
  // Asks for the advert, whose completion credits the offer shown at the tap: gold and the
  // active currency of that moment, with the investor's reason.
  void OnClick();

  const InvestorOffer& Offer() const { return offer_; }
  InvestorWorldUIButton* Button() const { return investorWorldUIButton.Get(); }

 private:
  RemoteConfigurationSystem* Remote();
  CurrencySystem* Wallet();

  engine::Ref<InvestorWorldUIButton> investorWorldUIButton;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<OfflineEarningSystem> _offlineEarningSystem;
  engine::Ref<CurrencySystem> _currencySystem;
  InvestorOffer offer_;
  float timer = 0;
};

}  // namespace presswork
