#pragma once
// The SDK's loading window: it covers the screen while the packages start, with the maker's
// name fading in and out, and goes once the SDK reports itself initialised (checked once a
// frame, at the end of the frame). Its look comes from the template the game gives the SDK.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace presswork {

class LoadingWindowController : public engine::Component {
 public:
  LoadingWindowController() = default;
  explicit LoadingWindowController(engine::Text* organizationText) : _organizationText(organizationText) {}

  void Initialize(std::function<bool()> initializationCheck) { InternalInitialize(std::move(initializationCheck)); }
  void DeInitialize();
  void OnDestroy() override;

 private:
  void InternalInitialize(std::function<bool()> initializationCheck);
  engine::Routine WaitForInitialization(std::function<bool()> initializationCheck);
  void Animate();
  void OnSDKInitialized();

  engine::Ref<engine::Text> _organizationText;  // authored
  engine::Sequence _sequence;
};

struct LoadingWindowManager {
  // Instantiates the window in the active scene and starts it with the check; a template
  // without a builder shows nothing (the check still gates the start).
  static void ShowLoadingWindow(const engine::Template& window, std::function<bool()> initializationCheck);
};

}  // namespace presswork
