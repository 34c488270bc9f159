/*
 * Builds the two offer buttons on the HUD and decides when they open and when an offer pop-up
 * appears. Control runs on two tracks: a routine started on enable waits for play and the guided
 * steps, then sets opened_ and starts the buttons, while Update runs a timer and offers nothing
 * until opened_ is true. A ShowedOfferRewardedEvent sets that timer back to zero, which puts the
 * next pop-up off. The builder at the end creates both buttons first, because the panel is
 * constructed from pointers to them.
 */
#include "src/offers/RewardedPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapePlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/Saver.h"
#include "src/offers/OfferPopUpEvents.h"
#include "src/offers/OfferPopUps.h"
#include "src/offers/RewardedOfferButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/sdk/ads/AdvertEvents.h"

namespace presswork {

namespace {

// An absent tutorial system counts as not done, so the buttons stay closed rather than open early.
bool MoneyLineDone() {
  const auto* tutorial = Vantor::FindSystem<brimlow::TutorialSystem>();
  return tutorial && tutorial->GetCompletedMoneyTutorial();
}

bool Playing() {
  auto* states = Vantor::FindSystem<GameStateSystem>();
  return states && states->IsGamePlaying();
}

// Here an absent system gives the permissive answer, unlike the two checks above: without a pop-up
// system nothing counts as open.
bool AnyPopUp() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  return popUps && popUps->IsActivePopUp();
}

}  // namespace

RewardedPanel::RewardedPanel(RewardedOfferButton* speed, RewardedOfferButton* income)
    : rewardedSpeedOfferButton(speed), rewardedIncomeOfferButton(income) {}

RewardedOfferButton* RewardedPanel::SpeedButton() const { return rewardedSpeedOfferButton.Get(); }
RewardedOfferButton* RewardedPanel::IncomeButton() const { return rewardedIncomeOfferButton.Get(); }

void RewardedPanel::OnEnable() {
  EventManager::RegisterHandler(this, &RewardedPanel::OnShowedOffer);
  StartRoutine(OpenButtons());
}

// Clearing opened_ keeps Update from offering until the routine has opened the panel again after
// the next OnEnable.
void RewardedPanel::OnDisable() {
  EventManager::UnregisterHandler(this, &RewardedPanel::OnShowedOffer);
  opened_ = false;
}

void RewardedPanel::OnShowedOffer(ShowedOfferRewardedEvent&) { timer = 0; }

engine::Routine RewardedPanel::OpenButtons() {
  co_await engine::WaitUntil([] { return Playing() && MoneyLineDone(); });
  SaveSystem* save = Vantor::GetSystem<SaveSystem>();
  float wait = 0;
  // Without a save system the free branch runs and nothing is remembered.
  if (!(save && save->Get<bool>(showFreeSpeedOfferKey, false))) {
    const RemoteConfigurationSystem* remote = Vantor::GetSystem<RemoteConfigurationSystem>();
    co_await engine::WaitForSeconds(static_cast<float>(remote ? remote->freeRewardedOfferPopupShowDelay : 10));
    // The delay comes first and this check second, so a pop-up or advert that opened during the
    // delay is waited out too.
    co_await engine::WaitUntil([] { return !AnyPopUp() && !FullScreenAdvertShowing(); });
    co_await engine::EndOfFrame();
    if (PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>()) popUps->Show<FreeSpeedOfferPopUp>();
    // Saved only after the waits, so a session that ends during them goes through the free offer
    // again next time.
    if (save) save->Set<bool>(showFreeSpeedOfferKey, true);
    wait = kFreeRunWait;
  }
  // Set after the free pop-up was asked for, so Update cannot put a timed offer ahead of the gift.
  opened_ = true;
  if (RewardedOfferButton* speed = rewardedSpeedOfferButton.Get()) speed->StartEnabling(wait);
  if (RewardedOfferButton* income = rewardedIncomeOfferButton.Get()) income->StartEnabling(wait);
}

void RewardedPanel::Update() {
  // Time counts before the panel opens too. After 200 s of guided steps, with the fallback
  // threshold of 150, the timer test already passes on the first frame after opening, unless an
  // offer event reset it.
  timer += engine::Time::DeltaTime();
  if (!opened_) return;
  const RemoteConfigurationSystem* remote = Vantor::FindSystem<RemoteConfigurationSystem>();
  const FrameworkSystem* framework = Vantor::FindSystem<FrameworkSystem>();
  const float buttonThreshold = static_cast<float>(remote ? remote->rewardedOfferPopUpRewardedButtonTimeTreshold : 150);
  const float interThreshold = static_cast<float>(remote ? remote->rewardedOfferPopUpInterTimeTreshold : 10);
  // With game time 500 and the last interstitial at 495 this gives 5, which does not exceed the
  // fallback of 10, so no offer comes yet.
  const float sinceInter =
      static_cast<float>(engine::Time::GameTime()) - (framework ? framework->LastTimeInterstitialShown() : 0.0f);
  // A failed test leaves the timer alone, so the offer comes on the first frame that passes the
  // checks, not after another full threshold.
  if (!(timer > buttonThreshold) || !(sinceInter > interThreshold) || AnyPopUp()) return;
  // An offer that no advert could pay is not offered.
  if (!framework || !framework->IsRewardedReady() || FullScreenAdvertShowing()) return;
  PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>();
  if (!popUps) return;
  timer = 0;
  // Counts 0, 1, 2 give speed, income, speed. The count lives in memory alone, so a new panel
  // starts with speed.
  if (showedCount % 2 == 0) popUps->Show<SpeedOfferRewardedPopUp>();
  else popUps->Show<IncomeOfferRewardedPopUp>();
  ++showedCount;
}

namespace {

using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

constexpr Vector2 kButtonSize{210, 210};

template <class B>
B& OfferButton(SceneObject& panel, const char* name, const char* label, Vector2 position, engine::Color color,
               const char* guid) {
  SceneObject& o = Child(panel, name, {0, 1}, kButtonSize, position);
  o.AddComponent<engine::Image>().SetColor(color);
  auto& group = o.AddComponent<engine::CanvasGroup>();
  auto& button = o.AddComponent<engine::Button>();
  // Both buttons use the same value keys below, so the guid is what tells their saved data apart.
  o.AddComponent<Saver>("RewardedOffer", guid);
  Label(o, "Label", label, {0.5f, 0.72f}, {200, 60}, 40);
  SceneObject& badge = Child(o, "DoubleText", {0.5f, 0.45f}, {150, 70});
  badge.AddComponent<engine::Image>().SetColor({0.95f, 0.75f, 0.2f, 1});
  // The badge, like the two shades below, is left out of hit tests, so taps land on the button's
  // own image.
  badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
  Label(badge, "DoubleLabel", "x2", {0.5f, 0.5f}, {140, 64}, 48);
  engine::Text& seconds = Label(o, "SecondText", "60 sec", {0.5f, 0.14f}, {200, 50}, 36);
  SceneObject& disabled = Child(o, "DisableImage", {0.5f, 0.5f}, kButtonSize);
  auto& shade = disabled.AddComponent<engine::Image>();
  shade.SetColor({0.3f, 0.3f, 0.3f, 0.55f});
  shade.SetRaycastTarget(false);
  SceneObject& fillObject = Child(o, "FillDisableImage", {0.5f, 0.5f}, kButtonSize);
  auto& fill = fillObject.AddComponent<engine::Image>();
  fill.SetColor({0, 0, 0, 0.45f});
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Vertical);
  fill.SetRaycastTarget(false);
  // Added last, because the parts it receives are pointers to the objects made above.
  B& offer = o.AddComponent<B>(RewardedOfferButtonParts{&seconds, &disabled, &badge, &fill, &group}, "OfferDuration",
                               "OfferFirstEnable");
  // The listener holds a Ref, so a tap after the offer component is gone does nothing.
  button.onClick.AddListener([b = engine::Ref<B>(&offer)] {
    if (b) b->_ClickOfferButton();
  });
  return offer;
}

}  // namespace

RewardedPanel& AddRewardedPanel(SceneObject& hud) {
  SceneObject& panel = SceneObject::Create("RewardedPanel", &hud.GetTransform());
  engine::RectTransform::Ensure(panel).Stretch();
  panel.AddComponent<engine::SafeArea>();
  // The centres are 230 units apart (-470 and -700) and the buttons 210 high, which leaves a gap
  // of 20. The landscape place keeps the same gap sideways: 360 - 130 = 230.
  auto& speed = OfferButton<RewardedSpeedOfferButton>(panel, "SpeedOfferButton", "SPEED", {130, -470},
                                                      {0.25f, 0.55f, 0.9f, 1}, "Speed");
  auto& income = OfferButton<RewardedIncomeOfferButton>(panel, "IncomeOfferButton", "INCOME", {130, -700},
                                                        {0.3f, 0.75f, 0.35f, 1}, "Income");
  // On a short, wide screen the column would come down onto the shop's button: the income offer
  // stands beside the speed offer there.
  income.GetSceneObject().AddComponent<engine::LandscapePlacement>(Vector2{360, -470});
  return panel.AddComponent<RewardedPanel>(&speed, &income);
}

}  // namespace presswork
