#pragma once
// The consent window, in the game's own interface, standing in for a phone's native consent
// dialog: the product's name, the privacy policy and terms of service (each opens in the
// browser), and the button that agrees and goes on. It covers the screen and takes every touch
// while it shows.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace presswork {

class GdprWindowController : public engine::Component {
 public:
  struct Parts {
    engine::Text* title = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* privacyPolicyButton = nullptr;
    engine::Button* termsButton = nullptr;
  };

  GdprWindowController() = default;
  explicit GdprWindowController(Parts parts);

  void Awake() override;

  // Shows the window for the product; the continue button calls onContinueClicked once.
  void ShowGDPRPopUp(std::string_view productName, std::string privacyPolicyUrl, std::string termsUrl,
                     std::function<void()> onContinueClicked);
  void OnContinueClicked();
  void OpenPrivacyPolicy() const;
  void OpenTerms() const;

 private:
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Button> continueButton_;
  engine::Ref<engine::Button> privacyPolicyButton_;
  engine::Ref<engine::Button> termsButton_;
  std::string privacyPolicyUrl_;
  std::string termsUrl_;
  std::function<void()> onContinue_;
};

}  // namespace presswork
