/*
 * Builds the offline-earning pop-up, shows what was earned and pays it out. Initialize copies the
 * amounts from the offline system into members and writes the texts, and Update keeps the rewarded
 * button in step with advert readiness. Both buttons end in ClaimOnce, whose flag lets a single
 * payment through; the rewarded one gets there by way of the advert's completion callback. The
 * builder at the end creates the object tree first, then hands its texts and button rectangles to
 * the component.
 */
#include "src/display/OfflineEarningPopUp.h"

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/display/RewardedRequest.h"
#include "src/display/SkipTicketRewardedIndicator.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

namespace {

// ActiveIndex picks the entry, so the order here must match its return values. Entry 0 serves
// Money and any currency type without a case of its own there.
constexpr const char* kActivePrefix[] = {"<size=150%><sprite=1><size=100%>", "<size=150%><sprite=3><size=100%>",
                                         "<size=150%><sprite=6><size=100%>", "<size=150%><sprite=7><size=100%>"};
constexpr const char* kGoldPrefix = "<size=150%><sprite=2><size=100%>";

// The result stays within 0 to 3, the valid positions of kActivePrefix. A new currency with its
// own prefix needs a case here, an entry there and a case in GetEarningAmount.
int ActiveIndex(CurrencyType type) {
  switch (type) {
    case CurrencyType::Crypto: return 1;
    case CurrencyType::ThirdCurrency: return 2;
    case CurrencyType::FourthCurrency: return 3;
    default: return 0;
  }
}

}  // namespace

OfflineEarningPopUp::OfflineEarningPopUp(engine::Text* activeCurrencyEarnValueText, engine::Text* goldEarnValueText,
                                         engine::Text* claimButtonText, engine::Text* rewardedButtonText,
                                         engine::RectTransform* plainClaimButton,
                                         engine::RectTransform* rewardedClaimButton)
    : _activeCurrencyEarnValueText(activeCurrencyEarnValueText),
      goldEarnValueText(goldEarnValueText),
      claimButtonText(claimButtonText),
      rewardedButtonText(rewardedButtonText),
      plainClaimButton_(plainClaimButton),
      rewardedClaimButton_(rewardedClaimButton) {}

float OfflineEarningPopUp::TruncateSmallAmount(float amount) { return amount < 1000 ? std::trunc(amount) : amount; }

RemoteConfigurationSystem* OfflineEarningPopUp::RemoteConfiguration() { return Vantor::GetSystem(_remoteConfigurationSystem); }

// Without the remote configuration the factor is 3, so an amount of 500 is labelled X3 and pays
// 1500.
int32_t OfflineEarningPopUp::EarnValueFactor() {
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  return remote ? remote->offlineEarningEarnValueFactor : 3;
}

void OfflineEarningPopUp::Initialize() {
  BasePopUp::Initialize();
  HideContents();
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  // The amounts are truncated as they are stored, so the texts and the later payment start from
  // the same values. Without the offline system the members keep their starting value of 500.
  if (const OfflineEarningSystem* offline = Vantor::GetSystem<OfflineEarningSystem>()) {
    moneyEarningAmountValue = TruncateSmallAmount(offline->GetMoneyEarningValue());
    goldEarningAmountValue = TruncateSmallAmount(offline->GetGoldEarningValue());
    cryptoEarningAmountValue = TruncateSmallAmount(offline->GetCryptoEarningValue());
    thirdEarningAmountValue = TruncateSmallAmount(offline->GetThirdCurrencyEarningValue());
    fourthEarningAmountValue = TruncateSmallAmount(offline->GetFourthCurrencyEarningValue());
  }
  const CurrencySystem* wallet = _currencySystem.Get();
  // With no wallet the pop-up falls back to Money for both the prefix and the amount, so the two
  // still belong together.
  const CurrencyType active = wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money;
  const float activeAmount = wallet ? GetEarningAmount(*wallet) : moneyEarningAmountValue;
  if (engine::Text* text = _activeCurrencyEarnValueText.Get())
    text->SetText(kActivePrefix[ActiveIndex(active)] + FloatExtentions::AbbrivateNum(activeAmount));
  if (engine::Text* text = goldEarnValueText.Get())
    text->SetText(kGoldPrefix + FloatExtentions::AbbrivateNum(goldEarningAmountValue));
  if (engine::Text* text = rewardedButtonText.Get()) text->SetText("CLAIM\nX" + std::to_string(EarnValueFactor()));
  ShowRewardedClaim(RewardedReady());
}

bool OfflineEarningPopUp::RewardedReady() {
  const FrameworkSystem* framework = Vantor::GetSystem(_frameworkSystem);
  return framework && framework->IsRewardedReady();
}

// Update calls this every frame, so it returns early while the button already has the wanted
// state. The builder leaves the rewarded button active and the plain one at its paired place, so
// the first call with false hides the one and centres the other.
void OfflineEarningPopUp::ShowRewardedClaim(bool shown) {
  engine::RectTransform* rewarded = rewardedClaimButton_.Get();
  if (!rewarded || rewarded->GetSceneObject().ActiveSelf() == shown) return;
  rewarded->GetSceneObject().SetActive(shown);
  if (engine::RectTransform* plain = plainClaimButton_.Get()) {
    // Only x changes: 0.27 beside the rewarded button, 0.5 alone. The height is read back from the
    // current anchor, so the 0.18 set by the builder is kept. Both anchors get the same point,
    // which keeps the button at its own size instead of stretching it.
    const engine::Vector2 anchor{shown ? kPairedClaimX : kAloneClaimX, plain->AnchorMin().y};
    plain->SetAnchors(anchor, anchor);
  }
}

void OfflineEarningPopUp::Update() { ShowRewardedClaim(RewardedReady()); }

engine::Routine OfflineEarningPopUp::AppearProgress() { return GrowContents(kContentsAppearSeconds); }

// The cases follow those of ActiveIndex, so an amount is shown with the prefix of its own
// currency. The active currency is read from the wallet at each call, not remembered from
// Initialize.
float OfflineEarningPopUp::GetEarningAmount(const CurrencySystem& currencySystem) const {
  switch (currencySystem.ActiveCurrencyType()) {
    case CurrencyType::Crypto: return cryptoEarningAmountValue;
    case CurrencyType::ThirdCurrency: return thirdEarningAmountValue;
    case CurrencyType::FourthCurrency: return fourthEarningAmountValue;
    default: return moneyEarningAmountValue;
  }
}

// This does not look at claimed_, so each direct call pays again; the buttons go through ClaimOnce
// for that reason.
void OfflineEarningPopUp::ClaimOfflineEarn(float factor) {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  CurrencySystem* wallet = _currencySystem.Get();
  if (!wallet) return;
  const auto sender = CurrencySenderType::OfflineEarning_Popup_Earn;
  // The amount is widened to double before the multiplication, so the product is not rounded to
  // float precision.
  if (CurrencyData* active = wallet->ActiveCurrencyData())
    active->AddCurrency(static_cast<double>(GetEarningAmount(*wallet)) * factor, sender);
  if (CurrencyData* gold = wallet->GetGoldCurrency())
    gold->AddCurrency(static_cast<double>(goldEarningAmountValue) * factor, sender);
}

void OfflineEarningPopUp::ClaimOnce(float factor) {
  if (claimed_) return;
  // The flag is set before the payment and the closing. A second tap or a late advert completion
  // that arrives while the pop-up closes then finds it set and pays nothing.
  claimed_ = true;
  ClaimOfflineEarn(factor);
  OnBackgroundTap();
}

void OfflineEarningPopUp::ClaimButton() { ClaimOnce(1); }

void OfflineEarningPopUp::RewardClaimButton() {
  // Readiness is asked again at the tap, because it may have changed since the last Update. The
  // claim is not marked here: claimed_ changes only when the completion callback runs.
  if (claimed_ || !RewardedReady()) return;
  RewardedRequestPlace place;
  // The ticket note appears over the button's text. If the text is gone, the place stays empty and
  // the request goes out without a note.
  if (engine::Text* text = rewardedButtonText.Get()) place.rect = text->GetComponent<engine::RectTransform>();
  // The pop-up may be gone when the advert answers.
  const engine::Ref<OfflineEarningPopUp> self(this);
  auto completed = [self] {
    if (OfflineEarningPopUp* p = self.Get()) p->OnCompletedCallback();
  };
  SendRewardedRequest(kRewardedSenderName, completed, place, true);
}

// If the plain claim was paid while the advert ran, ClaimOnce returns at once and the completion
// adds nothing.
void OfflineEarningPopUp::OnCompletedCallback() { ClaimOnce(static_cast<float>(EarnValueFactor())); }

namespace {

using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

// Hands back two things: the button as the result and its label through the text parameter. The
// label is a child named after the button, such as "ClaimButtonText", and starts empty for the
// caller or Initialize to fill.
engine::Button& ButtonWithText(SceneObject& parent, const std::string& name, Vector2 anchor, engine::Color color,
                               engine::Text*& text) {
  SceneObject& o = Child(parent, name, anchor, {420, 170});
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  text = &Label(o, name + "Text", "", {0.5f, 0.5f}, {400, 160}, 60);
  return button;
}

void BuildOfflineEarningPopUp(SceneObject& root) {
  auto& rt = engine::RectTransform::Ensure(root);
  rt.Stretch();
  root.AddComponent<engine::CanvasGroup>();
  // The root is the dim background; tapping it closes the pop-up.
  root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  root.AddComponent<engine::Button>();
  // The first child rectangle is the animated contents. Its own button takes the taps that
  // miss the claim buttons, so they do not count as a background tap.
  SceneObject& contents = Child(root, "Contents", {0.5f, 0.5f}, {900, 1000});
  // The dark panel of the game's windows, so the white amounts read on it.
  contents.AddComponent<engine::Image>().SetColor({0.14f, 0.16f, 0.22f, 1});
  contents.AddComponent<engine::Button>().SetTransition(engine::Transition::None);
  Label(contents, "Title", "OFFLINE EARNINGS", {0.5f, 0.88f}, {800, 120}, 72);
  engine::Text& active = Label(contents, "ActiveCurrencyEarnText", "", {0.5f, 0.66f}, {800, 130}, 80);
  engine::Text& gold = Label(contents, "GoldEarnText", "", {0.5f, 0.5f}, {800, 130}, 80);
  engine::Text* claimText = nullptr;
  engine::Text* rewardedText = nullptr;
  // The plain button starts at its paired place because the rewarded one starts active.
  // ShowRewardedClaim relies on the two states agreeing, since it moves this button only when the
  // other one's state changes.
  engine::Button& claim = ButtonWithText(contents, "ClaimButton", {OfflineEarningPopUp::kPairedClaimX, 0.18f},
                                         {0.6f, 0.6f, 0.6f, 1}, claimText);
  claimText->SetText("CLAIM");
  engine::Button& rewarded = ButtonWithText(contents, "RewardedClaimButton", {OfflineEarningPopUp::kRewardedClaimX, 0.18f},
                                            {0.2f, 0.7f, 0.3f, 1}, rewardedText);
  AddSkipTicketIndicator(rewarded.GetSceneObject());
  // The component comes after the children because its constructor takes pointers to them.
  auto& popUp = root.AddComponent<OfflineEarningPopUp>(&active, &gold, claimText, rewardedText,
                                                       claim.GetComponent<engine::RectTransform>(),
                                                       rewarded.GetComponent<engine::RectTransform>());
  // The listeners hold a checked reference, so a tap that arrives after the component is gone does
  // nothing.
  const engine::Ref<OfflineEarningPopUp> ref(&popUp);
  claim.onClick.AddListener([ref] {
    if (ref) ref->ClaimButton();
  });
  rewarded.onClick.AddListener([ref] {
    if (ref) ref->RewardClaimButton();
  });
}

}  // namespace

WindowTemplate OfflineEarningPopUpTemplate() {
  return WindowTemplate::Of<OfflineEarningPopUp>({"OfflineEarningPopUp", BuildOfflineEarningPopUp});
}

}  // namespace presswork
