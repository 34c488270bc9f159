#include "StartTiming.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"

namespace {

EM_JS(void, PressworkMark, (const char* step), {
  if (self.performance && performance.mark) performance.mark('presswork:' + UTF8ToString(step));
});

EM_JS(void, PressworkAnnounceFirstInput, (), { window.dispatchEvent(new Event('presswork-first-input')); });

}  // namespace

namespace presswork::web {
namespace {

// The SDK's dialogs that can be the first screen a player taps, by their buttons' paths.
constexpr const char* kFirstDialogButtons[] = {"GdprWindow/Panel/AgreeButton", "ForcedUpdateWindow/Panel/UpdateButton"};

bool ButtonTakesTap(const char* path) {
  engine::SceneObject* object = automation::FindByPath(path);
  if (!object) return false;
  const engine::Button* button = object->GetComponent<engine::Button>();
  // The centre of its visible part must reach it: nothing (the loading window) lies over it.
  return button && button->IsInteractable() && automation::TouchPointOf(*object, path, nullptr).has_value();
}

}  // namespace

void MarkStartStep(const char* step) { PressworkMark(step); }

void AnnounceFirstInput() {
  MarkStartStep("first-input");
  PressworkAnnounceFirstInput();
}

bool TapWouldBeTaken() {
  for (const char* path : kFirstDialogButtons)
    if (ButtonTakesTap(path)) return true;
  return automation::LevelTakesTouches();
}

}  // namespace presswork::web
