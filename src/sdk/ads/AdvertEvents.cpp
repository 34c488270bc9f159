/*
 * Keeps one flag per engine run and announces on the event bus when it flips.
 */
#include "src/sdk/ads/AdvertEvents.h"

#include "engine/core/Engine.h"
#include "src/framework/events/EventManager.h"

namespace presswork {

namespace {
struct FullScreenAdvertState {
  bool showing = false;
};
}  // namespace

bool FullScreenAdvertShowing() {
  if (!engine::Engine::Exists()) return false;
  const auto* state = engine::Engine::Get().FindLocal<FullScreenAdvertState>();
  // No state yet counts as not showing.
  return state && state->showing;
}

void SetFullScreenAdvertShowing(bool showing) {
  if (!engine::Engine::Exists()) return;
  bool& current = engine::Engine::Get().Local<FullScreenAdvertState>().showing;
  if (current == showing) return;
  // Stored before sending, so a listener that asks FullScreenAdvertShowing() gets the new answer.
  current = showing;
  FullScreenAdvertEvent::Create(showing).Send();
}

}  // namespace presswork
