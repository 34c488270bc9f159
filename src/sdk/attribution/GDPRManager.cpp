#include "src/sdk/attribution/GDPRManager.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/storage/Prefs.h"
#include "src/framework/Product.h"
#include "src/sdk/attribution/GdprWindowController.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {

bool GDPRManager::HasAgreed() { return engine::Prefs::GetInt(GDPR_SAVE_KEY, 0) == 1; }

engine::Task<> GDPRManager::Initialize(GDPRData gdprData) {
  if (HasAgreed()) {
    ZephelLogger::Attribution("User already agreed on gdpr");
    co_return;
  }
  if (!engine::Prefs::HasKey(GDPR_SAVE_KEY)) {
    engine::Prefs::SetInt(GDPR_SAVE_KEY, 0);
    engine::Prefs::Save();
  }
  GdprWindowController* window = nullptr;
  if (gdprData._gdprWindowController.build) {
    engine::SceneObject& root = engine::Instantiate(gdprData._gdprWindowController);
    window = root.GetComponent<GdprWindowController>();
  }
  if (!window) {
    // Without a window nobody could ever agree and the game would never start: go on unasked
    // this once (nothing is stored, so the next start asks again).
    ZephelLogger::Error("The consent window could not be shown; starting without the agreement");
    co_return;
  }
  ZephelLogger::Attribution("GDPR window showed");
  window_ = window;
  window->ShowGDPRPopUp(kProductName, gdprData._privacyPolicyURL, gdprData._termsOfServicesURL,
                        [this] { OnPlayButtonClicked(); });
  while (!_userAgreedGDPR) co_await engine::NextFrame();
  ZephelLogger::Attribution("User agreed on gdpr");
}

void GDPRManager::OnPlayButtonClicked() {
  _userAgreedGDPR = true;
  engine::Prefs::SetInt(GDPR_SAVE_KEY, 1);
  // A failed write keeps the agreement for this run; the next start asks again rather than
  // taking an agreement it cannot show it has.
  if (!engine::Prefs::Save()) ZephelLogger::Warning("The consent could not be stored; it holds for this run");
  if (GDPRAcceptedCallback) GDPRAcceptedCallback(true);
}

}  // namespace presswork
