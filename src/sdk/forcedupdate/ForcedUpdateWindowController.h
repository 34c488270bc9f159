#pragma once
// The update window, in the game's own interface, standing in for a phone's native update
// dialog: a title, the message with both versions and one button. It covers the screen and takes
// every touch while it shows; the button closes it and calls back (which shows it again while
// the version stays unplayable).

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace presswork {

class ForcedUpdateWindowController : public engine::Component {
 public:
  struct Parts {
    engine::Text* title = nullptr;
    engine::Text* message = nullptr;
    engine::Button* updateButton = nullptr;
  };

  ForcedUpdateWindowController() = default;
  explicit ForcedUpdateWindowController(Parts parts)
      : title_(parts.title), message_(parts.message), updateButton_(parts.updateButton) {}

  void Awake() override;

  // Does nothing while the window already shows.
  void ShowNativeForcedUpdatePopUp(std::string_view title, std::string_view message, std::function<void()> onClick);
  void OnYesButtonClicked();
  bool IsShown() const { return _isShown; }

 private:
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> message_;
  engine::Ref<engine::Button> updateButton_;
  std::function<void()> OnClickCallback;
  bool _isShown = false;
};

}  // namespace presswork
