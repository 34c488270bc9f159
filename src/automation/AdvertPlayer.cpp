/*
 * Plays the part of a player who accepts adverts, acting through screen taps and engine frames
 * instead of calling the offers directly. TakeOffers picks one thing to tap, TapFor makes the tap
 * and follows what comes of it, and WatchAdvert waits out and closes whatever advert is up. Each
 * of these runs frames itself, so the game moves on during a call and objects found earlier may
 * have changed by its end.
 */
#include "src/automation/AdvertPlayer.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "src/app/ads/HouseAdverts.h"
#include "src/app/ads/LocalAdService.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Finger.h"
#include "src/offers/OfferPopUps.h"
#include "src/offers/RewardedOfferButton.h"
#include "src/offers/RewardedPanel.h"
#include "src/sdk/ads/RewardedAdDisplayHandler.h"

namespace presswork::automation {

namespace {

// An advert's close shows after at most this long; a request shows its advert within a few frames.
constexpr double kMostAdvertSeconds = 10;
constexpr int kAdvertShowFrames = 6;
// A reward may follow the hide by a moment.
constexpr double kRewardSeconds = 1.5;

HouseAdvert* Shown() {
  const LocalAdService* service = engine::FindObjectOfType<LocalAdService>();
  return service ? service->ShownAdvert() : nullptr;
}

template <class P>
P* OpenPopUp() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  P* p = popUps ? popUps->Get<P>() : nullptr;
  return p && p->IsVisible() && !p->IsDisappearing() ? p : nullptr;
}

// Looks two levels down, root to contents to name, and gives null when either is missing or the
// child is inactive.
engine::SceneObject* ChildNamed(engine::SceneObject& root, const char* contents, const char* name) {
  engine::Transform* c = root.GetTransform().Find(contents);
  engine::Transform* t = c ? c->Find(name) : nullptr;
  return t && t->GetSceneObject().ActiveInHierarchy() ? &t->GetSceneObject() : nullptr;
}

}  // namespace

AdvertPlayer::AdvertPlayer(engine::Engine& engine, double frameStep, Emit emit)
    : engine_(engine), frameStep_(frameStep), emit_(std::move(emit)) {}

bool AdvertPlayer::AdvertUp() const { return Shown() != nullptr; }

void AdvertPlayer::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_.Frame(frameStep_);
}

// The count goes up even with no emit set, and for requests that showed no advert. Time is rounded
// to milliseconds, so 12.34567 becomes 12.346.
void AdvertPlayer::Line(const std::string& sender, const char* format, const char* outcome) {
  ++adverts_;
  if (emit_)
    emit_({{"event", "advert"},
           {"time", std::round(engine_.GetTime().time * 1000) / 1000},
           {"sender", sender},
           {"format", format},
           {"outcome", outcome}});
}

void AdvertPlayer::WatchAdvert() {
  HouseAdvert* advert = Shown();
  if (!advert) return;
  // Copied before any frame runs, because the advert may be gone by the time the format is needed
  // below.
  const std::string format = advert->Kind();
  // Waiting is summed from frame steps because game time stands still under an advert. Shown() is
  // asked again on each pass since a frame can take the advert away.
  for (double waited = 0; Shown() && !Shown()->Closable() && waited < kMostAdvertSeconds; waited += frameStep_)
    engine_.Frame(frameStep_);
  const engine::Transform* close = Shown() ? Shown()->GetTransform().Find("CloseButton") : nullptr;
  if (!close) return;
  Frames(1);
  if (const auto point = TouchPointOf(close->GetSceneObject(), PathOf(close->GetSceneObject()), nullptr))
    Tap(engine_, *point, frameStep_);
  Frames(2);
  // A rewarded advert gets its line from TapFor, which alone knows whether the reward came.
  if (format != "Rewarded") Line("interstitial", "interstitial", Shown() ? "not closed" : "closed");
}

// True means the tap was made, not that a reward followed; false means no touch point was found
// and nothing was logged.
bool AdvertPlayer::TapFor(const engine::SceneObject& object, const std::string& sender,
                          const std::function<bool()>& granted) {
  const auto point = TouchPointOf(object, PathOf(object), nullptr);
  if (!point) return false;
  Tap(engine_, *point, frameStep_);
  for (int i = 0; i < kAdvertShowFrames && !AdvertUp(); ++i) Frames(1);
  if (!AdvertUp()) {
    // With no advert up, a grant that already holds means a skip ticket paid for it.
    Line(sender, "rewarded", granted() ? "skip ticket" : "not shown");
    return true;
  }
  WatchAdvert();
  bool paid = granted();
  // With a frame step of 0.05 this allows about 30 more frames, ending early once the grant shows.
  for (double waited = 0; !paid && waited < kRewardSeconds; waited += frameStep_) {
    engine_.Frame(frameStep_);
    paid = granted();
  }
  Line(sender, "rewarded", paid ? "rewarded" : "no reward");
  return true;
}

void AdvertPlayer::TakeOffers() {
  if (AdvertUp()) WatchAdvert();
  const RewardedPanel* panel = engine::FindObjectOfType<RewardedPanel>();
  RewardedOfferButton* speed = panel ? panel->SpeedButton() : nullptr;
  RewardedOfferButton* income = panel ? panel->IncomeButton() : nullptr;
  auto running = [](RewardedOfferButton* b) { return [b] { return b && b->OfferRunning(); }; };
  if (FreeSpeedOfferPopUp* free = OpenPopUp<FreeSpeedOfferPopUp>()) {
    if (engine::SceneObject* claim = ChildNamed(free->GetSceneObject(), "Contents", "ClaimButton")) {
      if (const auto point = TouchPointOf(*claim, PathOf(*claim), nullptr)) Tap(engine_, *point, frameStep_);
    }
    // An open pop-up ends the call even if its claim button could not be tapped, so the HUD
    // buttons are left for a later call.
    return;
  }
  if (SpeedOfferRewardedPopUp* p = OpenPopUp<SpeedOfferRewardedPopUp>()) {
    if (engine::SceneObject* claim = ChildNamed(p->GetSceneObject(), "Contents", "ClaimButton"))
      TapFor(*claim, SpeedOfferRewardedPopUp::kSenderName, running(speed));
    return;
  }
  if (IncomeOfferRewardedPopUp* p = OpenPopUp<IncomeOfferRewardedPopUp>()) {
    if (engine::SceneObject* claim = ChildNamed(p->GetSceneObject(), "Contents", "ClaimButton"))
      TapFor(*claim, IncomeOfferRewardedPopUp::kSenderName, running(income));
    return;
  }
  // Speed is tried before income, and the first tap made ends the loop. A running offer is skipped
  // because running is also the sign of a reward, which would then hold before the tap.
  for (RewardedOfferButton* button : {speed, income})
    if (button && button->Shown() && button->ButtonEnabled() && !button->OfferRunning() &&
        TapFor(button->GetSceneObject(), button->SenderName(), running(button)))
      return;
}

}  // namespace presswork::automation
