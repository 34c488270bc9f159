#pragma once
// The game's own stand-in for the ad mediation service: it answers the handlers' calls with
// house adverts drawn by the game. A load answers after LocalAdSettings::loadSeconds of real
// time, filled at the fill rate; a full-screen show fails to display at the display failure
// rate, else opens the house advert (rewarded 5 s, interstitial 3 s) and reports it displayed
// (an interstitial also its revenue). Closing it reports the hide and, for a rewarded advert,
// the reward: before the hide, or after it when the settings say so. Callbacks arrive in the
// frames after the call that caused them, never inside it. The banner shows once it is both
// loaded and asked for; the MRec likewise. While a full-screen advert is up the service says so
// (FullScreenAdvertShowing), so sounds stay silent.

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/app/ads/LocalAdSettings.h"
#include "src/sdk/ads/AdMediation.h"

namespace presswork {

class BannerStrip;
class HouseAdvert;

class LocalAdService : public engine::Component, public IAdMediation {
 public:
  static constexpr float kRewardedSeconds = 5;
  static constexpr float kInterstitialSeconds = 3;
  static constexpr double kFullScreenRevenue = 0.01;  // US dollars per advert
  static constexpr double kBannerRevenue = 0.001;
  static constexpr const char* kNetworkName = "PressworkHouse";

  explicit LocalAdService(LocalAdSettings settings = {});
  ~LocalAdService() override;

  void SetSettings(const LocalAdSettings& settings);
  const LocalAdSettings& Settings() const { return settings_; }

  void Initialize(const std::string& sdkKey, bool hasUserConsent, std::function<void()> started) override;
  bool HasUserConsent() const override { return consent_; }
  void SetHasUserConsent(bool consent) override { consent_ = consent; }
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void SetCallbacks(AdFormat format, const AdCallbacks* callbacks) override;
  void Load(AdFormat format, const std::string& adUnitId) override;
  bool IsReady(AdFormat format, const std::string& adUnitId) const override;
  void Show(AdFormat format, const std::string& adUnitId) override;
  void Hide(AdFormat format, const std::string& adUnitId) override;

  // The full-screen advert up now, or null.
  HouseAdvert* ShownAdvert() const { return advert_.Get(); }
  AdFormat ShownFormat() const { return shownFormat_; }
  bool BannerShown() const;
  int Loads() const { return loads_; }

  void Update() override;
  void OnDestroy() override;

 private:
  enum class SlotState { Idle, Loading, Loaded };
  struct Slot {
    std::string unit;
    SlotState state = SlotState::Idle;
    double answerAt = 0;  // real time a load answers
    bool wanted = false;  // banner, MRec: asked to show
    const AdCallbacks* callbacks = nullptr;
  };
  using Callback = std::function<void(const AdInfo&)> AdCallbacks::*;

  Slot& SlotOf(AdFormat format) { return slots_[static_cast<size_t>(format)]; }
  const Slot& SlotOf(AdFormat format) const { return slots_[static_cast<size_t>(format)]; }
  // Calls the format's callback at the start of the next frame's update.
  void Later(AdFormat format, Callback which);
  void Deliver(AdFormat format, Callback which);
  AdInfo InfoOf(AdFormat format) const;
  bool Draw(double rate);
  void OpenFullScreen(AdFormat format);
  void OnFullScreenClosed(AdFormat format);
  void RefreshPlacement(AdFormat format);

  LocalAdSettings settings_;
  std::mt19937 random_;
  std::array<Slot, 4> slots_;
  struct Queued {
    AdFormat format;
    Callback which;
  };
  std::vector<Queued> queued_;
  std::vector<Queued> delivering_;
  std::function<void()> started_;
  bool startPending_ = false;
  bool consent_ = false;
  std::string userId_;
  engine::Ref<HouseAdvert> advert_;
  AdFormat shownFormat_ = AdFormat::Interstitial;
  engine::Ref<BannerStrip> banner_;
  engine::Ref<engine::SceneObject> mrec_;
  int loads_ = 0;
};

}  // namespace presswork
