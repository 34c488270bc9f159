/*
 * Shows the loading window in answer to the turn-starting event, listening only between OnEnable
 * and OnDisable, so a disabled curtain does not respond.
 */
#include "src/progression/MetaChangeCurtain.h"

#include "src/app/windows/WindowSystem.h"
#include "src/economy/CurrencyEvents.h"
#include "src/framework/events/EventManager.h"
#include "src/progression/MetaChangeLoadingWindow.h"

namespace presswork {

void MetaChangeCurtain::OnEnable() { EventManager::RegisterHandler(this, &MetaChangeCurtain::OnTurnStarting); }

void MetaChangeCurtain::OnDisable() { EventManager::UnregisterHandler(this, &MetaChangeCurtain::OnTurnStarting); }

void MetaChangeCurtain::OnTurnStarting(CurrencyTurnStartingEvent&) {
  // With no window system available, the event passes without a window.
  if (WindowSystem* windows = Vantor::GetSystem<WindowSystem>()) windows->Show<MetaChangeLoadingWindow>();
}

}  // namespace presswork
