/*
 * Keeps one slot per ad format and a queue of callbacks. Load and Show change slot state or queue
 * an answer, and Update then delivers the start signal, the queued callbacks and the loads that
 * have come due, in that order. Full-screen formats empty their slot when shown and share the
 * single advert_, while banner and MRec stay loaded and RefreshPlacement creates or destroys their
 * view to match the slot. Only their clicks skip the queue and are delivered at once.
 */
#include "src/app/ads/LocalAdService.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/app/ads/HouseAdverts.h"
#include "src/sdk/ads/AdvertEvents.h"

namespace presswork {

namespace {
const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
  }
  return "";
}
}  // namespace

LocalAdService::LocalAdService(LocalAdSettings settings) : settings_(settings), random_(settings.seed) {}

LocalAdService::~LocalAdService() = default;

// Reseeding restarts the draws, so the same calls in the same order give the same outcomes. A load
// already on its way keeps its answer time but is drawn at the new fill rate.
void LocalAdService::SetSettings(const LocalAdSettings& settings) {
  settings_ = settings;
  random_.seed(settings.seed);
}

void LocalAdService::Initialize(const std::string&, bool hasUserConsent, std::function<void()> started) {
  consent_ = hasUserConsent;
  started_ = std::move(started);
  startPending_ = true;
}

// Only the pointer is kept, so the caller's object must outlive its use here; null silences the
// format.
void LocalAdService::SetCallbacks(AdFormat format, const AdCallbacks* callbacks) { SlotOf(format).callbacks = callbacks; }

// A rate at or beyond 0 or 1 is decided without using up a random number. In between, a rate of
// 0.3 passes a draw of 0.25 and rejects one of 0.3.
bool LocalAdService::Draw(double rate) {
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(random_) < rate;
}

void LocalAdService::Load(AdFormat format, const std::string& adUnitId) {
  Slot& slot = SlotOf(format);
  slot.unit = adUnitId;
  // One advert per unit: a load while one is on its way or waiting changes nothing.
  if (slot.state != SlotState::Idle) return;
  slot.state = SlotState::Loading;
  slot.answerAt = engine::Time::UnscaledTime() + settings_.loadSeconds;
  ++loads_;
}

bool LocalAdService::IsReady(AdFormat format, const std::string& adUnitId) const {
  const Slot& slot = SlotOf(format);
  return slot.state == SlotState::Loaded && slot.unit == adUnitId;
}

void LocalAdService::Show(AdFormat format, const std::string& adUnitId) {
  Slot& slot = SlotOf(format);
  if (format == AdFormat::Banner || format == AdFormat::MRec) {
    slot.unit = adUnitId;
    // The wish is remembered even with nothing loaded; Update calls RefreshPlacement again once
    // the slot fills.
    slot.wanted = true;
    RefreshPlacement(format);
    return;
  }
  // Draw comes last, so a random number is spent only when the advert could really open. A set
  // advert_ refuses a second full-screen advert.
  if (!IsReady(format, adUnitId) || advert_ || Draw(settings_.displayFailRate)) {
    // A failed show spends the advert it had.
    if (slot.state == SlotState::Loaded) slot.state = SlotState::Idle;
    Later(format, &AdCallbacks::displayFailed);
    return;
  }
  // Emptied before opening, so the next advert can load while this one is on screen.
  slot.state = SlotState::Idle;
  OpenFullScreen(format);
}

void LocalAdService::OpenFullScreen(AdFormat format) {
  shownFormat_ = format;
  const bool rewarded = format == AdFormat::Rewarded;
  advert_ = &HouseAdvert::Create(GetTransform(), rewarded ? "Rewarded" : "Interstitial",
                                 rewarded ? kRewardedSeconds : kInterstitialSeconds,
                                 [this, format] { OnFullScreenClosed(format); });
  SetFullScreenAdvertShowing(true);
  Later(format, &AdCallbacks::displayed);
  if (!rewarded) Later(format, &AdCallbacks::revenuePaid);
}

void LocalAdService::OnFullScreenClosed(AdFormat format) {
  // Cleared before the callbacks go out, so a handler for hidden can show another advert straight
  // away.
  advert_ = nullptr;
  SetFullScreenAdvertShowing(false);
  if (format != AdFormat::Rewarded) {
    Later(format, &AdCallbacks::hidden);
    return;
  }
  // Both entries join the queue together, so they arrive in the same Update, in the order queued
  // here.
  if (settings_.rewardAfterHidden) {
    Later(format, &AdCallbacks::hidden);
    Later(format, &AdCallbacks::receivedReward);
  } else {
    Later(format, &AdCallbacks::receivedReward);
    Later(format, &AdCallbacks::hidden);
  }
}

// The slot stays Loaded, so a later Show brings the placement back without a new load.
void LocalAdService::Hide(AdFormat format, const std::string&) {
  SlotOf(format).wanted = false;
  RefreshPlacement(format);
}

bool LocalAdService::BannerShown() const { return banner_.Get() != nullptr; }

// Acts only when the slot and the view disagree, so repeated calls change nothing. Revenue is
// queued for each view created: Show, Hide, Show on a loaded banner queues it twice.
void LocalAdService::RefreshPlacement(AdFormat format) {
  const Slot& slot = SlotOf(format);
  const bool show = slot.wanted && slot.state == SlotState::Loaded;
  if (format == AdFormat::Banner) {
    if (show && !banner_) {
      banner_ = &BannerStrip::Create(GetTransform(), [this] { Deliver(AdFormat::Banner, &AdCallbacks::clicked); });
      Later(format, &AdCallbacks::revenuePaid);
    } else if (!show && banner_) {
      engine::Destroy(banner_->GetSceneObject());
      banner_ = nullptr;
    }
  } else if (format == AdFormat::MRec) {
    if (show && !mrec_) {
      mrec_ = &CreateMRecAdvert(GetTransform(), [this] { Deliver(AdFormat::MRec, &AdCallbacks::clicked); });
      Later(format, &AdCallbacks::revenuePaid);
    } else if (!show && mrec_) {
      engine::Destroy(*mrec_);
      mrec_ = nullptr;
    }
  }
}

AdInfo LocalAdService::InfoOf(AdFormat format) const {
  AdInfo info;
  info.networkName = kNetworkName;
  info.revenue = format == AdFormat::Banner || format == AdFormat::MRec ? kBannerRevenue : kFullScreenRevenue;
  info.revenuePrecision = "exact";
  info.dspName = "";
  // Read at delivery, so the callback carries the unit the slot holds then, not the one it held
  // when the callback was queued.
  info.adUnitIdentifier = SlotOf(format).unit;
  info.adFormat = FormatName(format);
  return info;
}

void LocalAdService::Later(AdFormat format, Callback which) { queued_.push_back({format, which}); }

// The callbacks are looked up now rather than when queued, so a change made in between takes
// effect. A format without callbacks, or with this one unset, is skipped.
void LocalAdService::Deliver(AdFormat format, Callback which) {
  const AdCallbacks* callbacks = SlotOf(format).callbacks;
  if (!callbacks) return;
  const auto& fn = callbacks->*which;
  if (fn) fn(InfoOf(format));
}

void LocalAdService::Update() {
  if (startPending_) {
    startPending_ = false;
    // started_ is emptied before the call, so a handler that calls Initialize again sets up a
    // fresh start for the next Update.
    if (auto started = std::exchange(started_, nullptr)) started();
  }
  // What was asked for last frame; what these callbacks ask for waits for the next one.
  delivering_.swap(queued_);
  // After the swap Later appends to queued_, so a callback that calls Show cannot grow the vector
  // being walked.
  for (const Queued& q : delivering_) Deliver(q.format, q.which);
  delivering_.clear();
  const double now = engine::Time::UnscaledTime();
  for (size_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // With loadSeconds at 1, a load asked for at 10.0 answers in the first Update at 11.0 or
    // later.
    if (slot.state != SlotState::Loading || now < slot.answerAt) continue;
    const auto format = static_cast<AdFormat>(i);
    const bool filled = Draw(settings_.fillRate);
    // Set before the callback, so a loaded handler can call Show at once and a loadFailed handler
    // finds an idle slot to load again.
    slot.state = filled ? SlotState::Loaded : SlotState::Idle;
    Deliver(format, filled ? &AdCallbacks::loaded : &AdCallbacks::loadFailed);
    if (filled) RefreshPlacement(format);
  }
}

// Closing the advert is the other place that lowers the flag; without this it would stay raised
// when the service goes first.
void LocalAdService::OnDestroy() {
  if (advert_) SetFullScreenAdvertShowing(false);
}

}  // namespace presswork
