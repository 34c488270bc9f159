#pragma once
// The publishing SDK's advert request records, sent by the framework system and answered by
// the SDK's revenue package, and the interstitial handler's displayed notice.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

struct ZephelOnRewardedRequestedEvent : CustomEventOf<ZephelOnRewardedRequestedEvent> {
  std::string cause;  // the sender name of the game's request
  std::function<void()> onSuccess;
  std::function<void()> onFail;
  std::function<void()> onSkip;
  std::function<void()> onEditor;
  static ZephelOnRewardedRequestedEvent Create(std::string cause, std::function<void()> onSuccess,
                                               std::function<void()> onFail, std::function<void()> onSkip,
                                               std::function<void()> onEditor) {
    ZephelOnRewardedRequestedEvent e;
    e.cause = std::move(cause);
    e.onSuccess = std::move(onSuccess);
    e.onFail = std::move(onFail);
    e.onSkip = std::move(onSkip);
    e.onEditor = std::move(onEditor);
    return e;
  }
};

struct ZephelOnInterRequestedEvent : CustomEventOf<ZephelOnInterRequestedEvent> {
  static ZephelOnInterRequestedEvent Create() { return ZephelOnInterRequestedEvent(); }
};

struct ZephelOnBannerRequestedEvent : CustomEventOf<ZephelOnBannerRequestedEvent> {
  static ZephelOnBannerRequestedEvent Create() { return ZephelOnBannerRequestedEvent(); }
};

struct ZephelOnMRecRequestedEvent : CustomEventOf<ZephelOnMRecRequestedEvent> {
  static ZephelOnMRecRequestedEvent Create() { return ZephelOnMRecRequestedEvent(); }
};

// Defined for the revenue package; nothing sends it.
struct ZephelOnAdNotReadyEvent : CustomEventOf<ZephelOnAdNotReadyEvent> {
  static ZephelOnAdNotReadyEvent Create() { return ZephelOnAdNotReadyEvent(); }
};

// Raised by the interstitial handler each time an interstitial is displayed; any number of
// listeners. One per engine run.
struct InterstitialDisplayedHook {
  static engine::Signal<>& Get() { return engine::Engine::Get().Local<InterstitialDisplayedHook>().signal; }
  engine::Signal<> signal;
};

}  // namespace presswork
