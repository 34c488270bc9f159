/*
 * Connects the consent window's three buttons and passes the player's agreement on to whoever
 * opened it. Awake attaches the listeners, ShowGDPRPopUp stores the links and the callback and
 * makes the object active, and a tap on continue uses up that callback and destroys the window.
 * Opening a link changes no state, so the player can read both texts before agreeing.
 */
#include "src/sdk/attribution/GdprWindowController.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace presswork {

GdprWindowController::GdprWindowController(Parts parts)
    : title_(parts.title), continueButton_(parts.continueButton), privacyPolicyButton_(parts.privacyPolicyButton),
      termsButton_(parts.termsButton) {}

void GdprWindowController::Awake() {
  // The listeners capture this Ref and test it on a click, so a click that comes after the
  // component is gone does nothing.
  engine::Ref<GdprWindowController> self(this);
  if (engine::Button* b = continueButton_.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnContinueClicked();
    });
  if (engine::Button* b = privacyPolicyButton_.Get())
    b->onClick.AddListener([self] {
      if (self) self->OpenPrivacyPolicy();
    });
  if (engine::Button* b = termsButton_.Get())
    b->onClick.AddListener([self] {
      if (self) self->OpenTerms();
    });
}

void GdprWindowController::ShowGDPRPopUp(std::string_view productName, std::string privacyPolicyUrl, std::string termsUrl,
                                         std::function<void()> onContinueClicked) {
  if (engine::Text* t = title_.Get()) t->SetText("Welcome to " + std::string(productName));
  privacyPolicyUrl_ = std::move(privacyPolicyUrl);
  termsUrl_ = std::move(termsUrl);
  onContinue_ = std::move(onContinueClicked);
  GetSceneObject().SetActive(true);
}

void GdprWindowController::OnContinueClicked() {
  // Once: a second tap in the frame before the window goes must not agree twice.
  std::function<void()> callback = std::exchange(onContinue_, nullptr);
  if (!callback) return;
  // The callback already sits in a local variable, so it can still run once the window's object is
  // given up.
  engine::Destroy(GetSceneObject());
  callback();
}

void GdprWindowController::OpenPrivacyPolicy() const {
  if (!privacyPolicyUrl_.empty()) engine::Engine::Get().GetPlatform().OpenUrl(privacyPolicyUrl_);
}

void GdprWindowController::OpenTerms() const {
  if (!termsUrl_.empty()) engine::Engine::Get().GetPlatform().OpenUrl(termsUrl_);
}

}  // namespace presswork
