/*
 * Shows a message with two independent tweens, one on the text group's alpha and one on the
 * panel's position. Each is tagged with the object it drives, so that a new message or disabling
 * the window can end it by that target.
 */
#include "src/app/windows/ToastMessageWindow.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace presswork {

void ToastMessageWindow::ShowPanel(std::string_view message) {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  if (engine::CanvasGroup* group = textCanvasGroup.Get()) {
    // A sequence still running from an earlier message would go on writing alpha over the new one,
    // so it is ended before the reset.
    tweens.KillByTarget(*group);
    group->SetAlpha(0);
    if (engine::Text* text = toastText.Get()) text->SetText(message);
    auto get = [group] { return group->Alpha(); };
    auto set = [group](float a) { group->SetAlpha(a); };
    // The sequence lasts 0.1 + 1.2 + 0.1 = 1.4 s, so the text is gone 0.6 s before the panel's 2 s
    // move ends.
    tweens.MakeSequence()
        .Append(tweens.To(get, set, 1.0f, 0.1f))
        .AppendInterval(1.2f)
        .Append(tweens.To(get, set, 0.0f, 0.1f))
        .SetTarget(*group);
  } else if (engine::Text* text = toastText.Get()) {
    text->SetText(message);
  }
  if (engine::RectTransform* panel = textPanelRectTransform.Get()) {
    tweens.KillByTarget(*panel);
    panel->SetAnchoredPosition({0, -250});
    tweens.To([panel] { return panel->AnchoredPosition(); }, [panel](engine::Vector2 p) { panel->SetAnchoredPosition(p); },
              engine::Vector2{0, 0}, 2.0f)
        .SetTarget(*panel);
  }
}

void ToastMessageWindow::OnDisable() {
  BaseWindow::OnDisable();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // The tween callbacks hold plain pointers to the group and the panel, so the tweens are not left
  // running past this point.
  if (engine::CanvasGroup* group = textCanvasGroup.Get()) tweens.KillByTarget(*group);
  if (engine::RectTransform* panel = textPanelRectTransform.Get()) tweens.KillByTarget(*panel);
}

}  // namespace presswork
