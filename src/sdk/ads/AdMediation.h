#pragma once
// The ad mediation service as the advert handlers use it: start the service, load, ask whether
// an advert is ready, show and hide, one ad unit per format, and the callbacks of each format.
// The service may answer a load or a show with callbacks at once or frames later; the handlers
// rely only on what is written here. A rewarded show answers with its reward callback before
// or after its hidden callback, at most once per show.

#include <functional>
#include <string>

namespace presswork {

enum class AdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, MRec = 3 };

// What the service tells about the advert of a callback.
struct AdInfo {
  std::string networkName;
  double revenue = 0;  // US dollars
  std::string revenuePrecision;
  std::string dspName;
  std::string adUnitIdentifier;
  std::string adFormat;
};

// A format's callbacks; empty ones are not called. Collapsed and expanded are the banner's and
// the MRec's, received reward the rewarded format's.
struct AdCallbacks {
  std::function<void(const AdInfo&)> loaded;
  std::function<void(const AdInfo&)> loadFailed;
  std::function<void(const AdInfo&)> displayed;
  std::function<void(const AdInfo&)> displayFailed;
  std::function<void(const AdInfo&)> hidden;
  std::function<void(const AdInfo&)> clicked;
  std::function<void(const AdInfo&)> revenuePaid;
  std::function<void(const AdInfo&)> receivedReward;
  std::function<void(const AdInfo&)> collapsed;
  std::function<void(const AdInfo&)> expanded;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;
  // Starts the service; it calls started once, now or later.
  virtual void Initialize(const std::string& sdkKey, bool hasUserConsent, std::function<void()> started) = 0;
  virtual bool HasUserConsent() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  // The format's callbacks (kept by the service until replaced), or none for null.
  virtual void SetCallbacks(AdFormat format, const AdCallbacks* callbacks) = 0;
  // Loads an advert for the unit; the banner and MRec create theirs (at the bottom centre, in
  // the middle of the screen), which loads it.
  virtual void Load(AdFormat format, const std::string& adUnitId) = 0;
  // An advert loaded and not shown yet.
  virtual bool IsReady(AdFormat format, const std::string& adUnitId) const = 0;
  virtual void Show(AdFormat format, const std::string& adUnitId) = 0;
  // Banner and MRec only.
  virtual void Hide(AdFormat format, const std::string& adUnitId) = 0;
};

}  // namespace presswork
