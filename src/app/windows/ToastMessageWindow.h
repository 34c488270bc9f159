#pragma once
// A short message that slides in and fades out: 0.1 s in, 1.2 s held, 0.1 s out, while its
// panel moves up 250 units over 2 s.

#include <string_view>

#include "src/app/windows/BaseWindow.h"

namespace engine {
class Text;
}

namespace presswork {

class ToastMessageWindow : public BaseWindow {
 public:
  ToastMessageWindow() = default;
  ToastMessageWindow(engine::CanvasGroup* textGroup, engine::RectTransform* textPanel, engine::Text* text)
      : textCanvasGroup(textGroup), textPanelRectTransform(textPanel), toastText(text) {}

  void ShowPanel(std::string_view message);

  void OnDisable() override;

 private:
  engine::Ref<engine::CanvasGroup> textCanvasGroup;          // authored
  engine::Ref<engine::RectTransform> textPanelRectTransform;  // authored
  engine::Ref<engine::Text> toastText;                        // authored
};

}  // namespace presswork
