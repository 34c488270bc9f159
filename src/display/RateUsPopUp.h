#pragma once
// The in-game rating window, in place of a platform review dialog: Rate opens the game's store
// page and closes, Later (or a tap beside the window) closes.
//   RateUsPopUp/Contents/RateButton, RateUsPopUp/Contents/LaterButton

#include <string>

#include "src/app/windows/BasePopUp.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

class RateUsPopUp : public BasePopUp {
 public:
  static constexpr float kContentsAppearSeconds = 0.3f;

  explicit RateUsPopUp(std::string storeUrl) : storeUrl(std::move(storeUrl)) {}

  void Rate();
  void Later();

 protected:
  void Initialize() override;
  engine::Routine AppearProgress() override;

 private:
  std::string storeUrl;
};

WindowTemplate RateUsPopUpTemplate(std::string storeUrl);

}  // namespace presswork
