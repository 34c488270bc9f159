#pragma once
// The install-attribution manager over the local attribution service (InstallAttribution). The
// service's callbacks reach it through a receiver component on the SDK's object; from the
// conversion data it builds the analytics user properties ("attribution_status" and, for
// installs that came from a campaign, where from) and hands them to whoever listens.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"
#include "src/sdk/attribution/AttributionData.h"
#include "src/sdk/attribution/InstallAttribution.h"
#include "src/sdk/core/IExternalIdReceiver.h"
#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

using UserProperties = std::map<std::string, std::string>;

// Where the attribution service's callbacks arrive; each forwards its text to the matching
// callback.
class AppsFlyerCallbackReceiver : public engine::Component {
 public:
  std::function<void(const std::string&)> OnConversionDataSuccess;
  std::function<void(const std::string&)> OnConversionDataFail;
  std::function<void(const std::string&)> OnAppOpenAttribution;
  std::function<void(const std::string&)> OnAppOpenAttributionFailure;
  std::function<void(const std::string&)> OnReceivePurchaseRevenueValidationInfo;
  std::function<void(const std::string&)> OnReceivePurchaseRevenueError;

  void onConversionDataSuccess(const std::string& data) { Forward(OnConversionDataSuccess, data); }
  void onConversionDataFail(const std::string& error) { Forward(OnConversionDataFail, error); }
  void onAppOpenAttribution(const std::string& data) { Forward(OnAppOpenAttribution, data); }
  void onAppOpenAttributionFailure(const std::string& error) { Forward(OnAppOpenAttributionFailure, error); }
  void didReceivePurchaseRevenueValidationInfo(const std::string& info) {
    Forward(OnReceivePurchaseRevenueValidationInfo, info);
  }
  void didReceivePurchaseRevenueError(const std::string& error) { Forward(OnReceivePurchaseRevenueError, error); }

  // The local service's delivery of the conversion data, on the next frame.
  void DeliverConversionDataLater(std::string data);

 private:
  static void Forward(const std::function<void(const std::string&)>& callback, const std::string& text) {
    if (callback) callback(text);
  }
  engine::Routine Deliver(std::string data);
};

class AppsFlyerManager : public LocatorObject, public IExternalIdReceiver {
 public:
  // By value: the task runs on later frames, after a caller's temporary is gone.
  engine::Task<> Initialize(AppsflyerData appsflyerData);
  void SetExternalId(std::string_view externalId) override;

  // Listeners of the user properties built from the conversion data.
  std::vector<std::function<void(const UserProperties&)>> OnUserPropertiesSet;

  // The user properties of conversion data (the service's JSON text); none without "af_status".
  static UserProperties UserPropertiesOf(std::string_view conversionData);

  const InstallAttribution& Install() const { return install_; }
  const std::string& CustomerUserId() const { return customerUserId_; }
  bool IsInitialized() const { return initialized_; }

 private:
  AppsFlyerCallbackReceiver& Receiver();
  void OnConversionData(const std::string& data);

  engine::Ref<AppsFlyerCallbackReceiver> _appsFlyerMono;
  InstallAttribution install_;
  std::string customerUserId_;
  bool initialized_ = false;
};

}  // namespace presswork
