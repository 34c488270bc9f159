/*
 * Builds the three offer pop-ups and carries out their claims. A builder assembles the background,
 * panel and buttons, then adds the pop-up component to the root. The advert pop-ups attach their
 * own claim listener while enabled, whereas the builders attach the close button's listener and
 * the free pop-up's claim. Each claim leads to an event: the free one sends it at once, the others
 * hand it to the advert request as its completion. The pop-up closes right after the claim, so the
 * boost itself has to run elsewhere.
 */
#include "src/offers/OfferPopUps.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/display/RewardedRequest.h"
#include "src/display/SkipTicketRewardedIndicator.h"
#include "src/offers/OfferPopUpEvents.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

void RewardedOfferPopUp::Initialize() {
  BasePopUp::Initialize();
  if (engine::RectTransform* close = noThanksButton.Get()) {
    close->GetSceneObject().SetActive(false);
    // Zero is the size from which ShowCloseButton later grows the button to 1.
    close->GetTransform().SetLocalScale(engine::Vector3::Zero());
  }
  StartRoutine(ShowCloseButton());
}

void RewardedOfferPopUp::OnEnable() {
  // The listener holds a reference it can test instead of a bare pointer, so a click that arrives
  // after the pop-up is gone does nothing. The token lets OnDisable remove exactly this listener;
  // otherwise enabling again would make one click claim twice.
  if (engine::Button* claim = claimButton.Get())
    claimToken_ = claim->onClick.AddListener([self = engine::Ref<RewardedOfferPopUp>(this)] {
      if (self) self->ClaimButton();
    });
}

void RewardedOfferPopUp::OnDisable() {
  BasePopUp::OnDisable();
  if (engine::Button* claim = claimButton.Get()) claim->onClick.RemoveListener(claimToken_);
  claimToken_ = 0;
}

// The claim is offered only while an advert can be served (or a ticket stands in for one).
void RewardedOfferPopUp::Update() {
  const FrameworkSystem* framework = Vantor::FindSystem<FrameworkSystem>();
  // A missing framework system counts as not ready, which hides the claim button.
  const bool ready = framework && framework->IsRewardedReady();
  // The state is polled from the pop-up, not from the button, so a hidden button can come back as
  // soon as an advert is ready. SetActive is called only when the state differs.
  if (engine::Button* claim = claimButton.Get(); claim && claim->GetSceneObject().ActiveSelf() != ready)
    claim->GetSceneObject().SetActive(ready);
}

engine::Routine RewardedOfferPopUp::ShowCloseButton() {
  const RemoteConfigurationSystem* remote = Vantor::GetSystem<RemoteConfigurationSystem>();
  // The delay is read once, when the routine starts, and falls back to 2 seconds without a remote
  // configuration.
  co_await engine::WaitForSeconds(static_cast<float>(remote ? remote->offerPopupCloseButtonEnableTreshold : 2));
  // Fetched after the wait, since the button may have been destroyed in the meantime.
  engine::RectTransform* close = noThanksButton.Get();
  if (!close) co_return;
  close->GetSceneObject().SetActive(true);
  // OutBack runs slightly past full size before settling at 1. The button is already active by
  // now, so the growth is visible.
  engine::Engine::Get().Tweens().Scale(close->GetTransform(), 1.0f, kCloseButtonGrowSeconds).SetEase(engine::Ease::OutBack);
}

void RewardedOfferPopUp::ClaimButton() {
  engine::RectTransform* at = claimButton ? claimButton->GetComponent<engine::RectTransform>() : nullptr;
  // The pop-up closes now: the completion goes to the offer button, not to the pop-up.
  SendRewardedRequest(SenderName(), Completion(), {at, std::nullopt});
  OnBackgroundTap();
}

// The returned function captures nothing of the pop-up, so it can still be called after the pop-up
// has closed and been destroyed.
std::function<void()> SpeedOfferRewardedPopUp::Completion() const {
  return [] { ClickSpeedOfferPopUpEvent::Create().Send(); };
}

std::function<void()> IncomeOfferRewardedPopUp::Completion() const {
  return [] { ClickIncomeOfferPopUpEvent::Create().Send(); };
}

void FreeSpeedOfferPopUp::ClaimButton() {
  FreeSpeedOfferEvent::Create(kFreeSpeedSeconds).Send();
  OnBackgroundTap();
}

namespace {

using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

engine::Button& PopUpButton(SceneObject& parent, const std::string& name, std::string_view text, Vector2 anchor,
                            engine::Color color) {
  SceneObject& o = Child(parent, name, anchor, {560, 170});
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  Label(o, name + "Text", text, {0.5f, 0.5f}, {540, 160}, 60);
  return button;
}

// The dim background that closes the pop-up, and its contents panel that takes the taps beside
// the buttons.
SceneObject& Frame(SceneObject& root, std::string_view title, std::string_view body) {
  engine::RectTransform::Ensure(root).Stretch();
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  root.AddComponent<engine::Button>();
  SceneObject& contents = Child(root, "Contents", {0.5f, 0.5f}, {900, 900});
  contents.AddComponent<engine::Image>().SetColor({0.14f, 0.16f, 0.22f, 1});
  // This button gets no listener. It is there to catch taps on the panel that would otherwise
  // reach the closing background, and without a transition the panel shows no reaction to them.
  contents.AddComponent<engine::Button>().SetTransition(engine::Transition::None);
  Label(contents, "Title", title, {0.5f, 0.86f}, {840, 120}, 72);
  Label(contents, "Body", body, {0.5f, 0.62f}, {840, 220}, 56);
  return contents;
}

template <class P>
void BuildRewardedOfferPopUp(SceneObject& root, std::string_view title, std::string_view body) {
  SceneObject& contents = Frame(root, title, body);
  engine::Button& claim = PopUpButton(contents, "ClaimButton", "WATCH AD", {0.5f, 0.34f}, {0.2f, 0.7f, 0.3f, 1});
  AddSkipTicketIndicator(claim.GetSceneObject());
  engine::Button& close = PopUpButton(contents, "NoThanksButton", "NO THANKS", {0.5f, 0.13f}, {0.45f, 0.45f, 0.5f, 1});
  // Added after both buttons because its constructor takes them. The claim needs no listener here:
  // RewardedOfferPopUp::OnEnable adds it, and a second one would request two adverts per click.
  auto& popUp = root.AddComponent<P>(&claim, close.GetComponent<engine::RectTransform>());
  close.onClick.AddListener([p = engine::Ref<P>(&popUp)] {
    if (p) p->OnBackgroundTap();
  });
}

void BuildFreeSpeedOfferPopUp(SceneObject& root) {
  // The 20 in this text is written out by hand, so it has to change together with
  // kFreeSpeedSeconds, the value the claim really sends.
  SceneObject& contents = Frame(root, "FREE SPEED", "Your factory runs twice as fast for 20 seconds");
  engine::Button& claim = PopUpButton(contents, "ClaimButton", "CLAIM", {0.5f, 0.25f}, {0.2f, 0.7f, 0.3f, 1});
  auto& popUp = root.AddComponent<FreeSpeedOfferPopUp>(&claim);
  // Unlike the advert pop-ups, this class adds no listener of its own, so the claim is connected
  // here.
  claim.onClick.AddListener([p = engine::Ref<FreeSpeedOfferPopUp>(&popUp)] {
    if (p) p->ClaimButton();
  });
}

}  // namespace

// A build function receives only the root. The two advert pop-ups therefore wrap the shared
// builder in a lambda that supplies their texts, while the free one fits as it is.
std::vector<WindowTemplate> OfferPopUpTemplates() {
  return {WindowTemplate::Of<SpeedOfferRewardedPopUp>(
              {"SpeedOfferRewardedPopUp",
               [](SceneObject& root) {
                 BuildRewardedOfferPopUp<SpeedOfferRewardedPopUp>(root, "SPEED x2", "Watch an advert: the factory runs twice as fast");
               }}),
          WindowTemplate::Of<IncomeOfferRewardedPopUp>(
              {"IncomeOfferRewardedPopUp",
               [](SceneObject& root) {
                 BuildRewardedOfferPopUp<IncomeOfferRewardedPopUp>(root, "INCOME x2", "Watch an advert: every print pays twice");
               }}),
          WindowTemplate::Of<FreeSpeedOfferPopUp>({"FreeSpeedOfferPopUp", BuildFreeSpeedOfferPopUp})};
}

}  // namespace presswork
