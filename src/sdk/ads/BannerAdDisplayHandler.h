#pragma once
// The banner along the bottom of the screen, and the medium rectangle in its middle. The banner
// is created (and so loaded) at start-up and shown on request; the MRec is wired the same way
// but loaded only when a load failed, and nothing in the game asks for it.

#include <string>

#include "src/sdk/ads/AdHooks.h"
#include "src/sdk/ads/AdLoadBackOff.h"
#include "src/sdk/ads/AdMediation.h"

namespace presswork {

class BannerAdDisplayHandler {
 public:
  explicit BannerAdDisplayHandler(IAdMediation& mediation) : mediation_(mediation) {}
  ~BannerAdDisplayHandler();
  BannerAdDisplayHandler(const BannerAdDisplayHandler&) = delete;
  BannerAdDisplayHandler& operator=(const BannerAdDisplayHandler&) = delete;

  void Initialize(std::string adUnitId);
  void DeInitialize();
  void Show();
  void Hide();

  AdHooks& Hooks() { return hooks_; }
  bool HasInitialized() const { return _hasInitialized; }
  int LoadRetryAttempt() const { return backOff_.Attempt(); }

 private:
  void RequestLoad();

  IAdMediation& mediation_;
  AdCallbacks callbacks_;
  AdHooks hooks_;
  std::string _adUnitID;
  bool _hasInitialized = false;
  AdLoadBackOff backOff_{"BANNER"};
};

class MrecAdDisplayHandler {
 public:
  explicit MrecAdDisplayHandler(IAdMediation& mediation) : mediation_(mediation) {}
  ~MrecAdDisplayHandler();
  MrecAdDisplayHandler(const MrecAdDisplayHandler&) = delete;
  MrecAdDisplayHandler& operator=(const MrecAdDisplayHandler&) = delete;

  // Takes the unit and registers the callbacks; nothing is loaded.
  void Initialize(std::string adUnitId);
  void DeInitialize();
  void Show();
  void Hide();

  AdHooks& Hooks() { return hooks_; }
  int DisplayedMrecCountThisSession() const { return _displayedMrecCountThisSession; }

 private:
  void RequestLoad();

  IAdMediation& mediation_;
  AdCallbacks callbacks_;
  AdHooks hooks_;
  std::string _adUnitID;
  int _displayedMrecCountThisSession = 0;
  AdLoadBackOff backOff_{"MREC"};
};

}  // namespace presswork
