#pragma once
// The attribution package's data: the settings of each service it starts and the consent
// window. The values are the game's (the composition root gives them); the window's look too.

#include <string>

#include "engine/core/Template.h"

namespace presswork {

struct GDPRData {
  engine::Template _gdprWindowController;  // the consent window; its root holds a GdprWindowController
  std::string _privacyPolicyURL;
  std::string _termsOfServicesURL;
};

struct AttData {
  std::string _attDescription;
};

struct AppsflyerData {
  std::string devKey;
  std::string appID;
  bool debugMode = false;
};

struct FirebaseData {
  bool _activateFirebaseAnalytics = true;
};

struct FacebookPackageData {
  bool _facebookAdvertiserIDCollection = true;
  bool _facebookAutoInit = true;
  bool _facebookAutoLogEvents = true;
  std::string _facebookAppID;
  std::string _facebookClientToken;
};

struct AttributionDataContainer {
  static constexpr int Priority = 0;
  AttData _attData;
  FacebookPackageData _facebookPackageData;
  AppsflyerData _afData;
  GDPRData _gdprData;
  FirebaseData _firebaseData;
};

}  // namespace presswork
