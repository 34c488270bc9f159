/*
 * Turns two triggers, an opened press machine and the rating day, into one request event, which
 * the same component answers by opening the rating window. The saved flags guard the triggers and
 * not the request, so a RequestRateUsEvent sent from elsewhere opens the window regardless of
 * them.
 */
#include "src/display/RateUsHandler.h"

#include "src/app/windows/PopUpSystem.h"
#include "src/display/RateUsPopUp.h"
#include "src/economy/TimeEvents.h"
#include "src/framework/save/SaveSystem.h"
#include "src/production/MachineEvents.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

RemoteConfigurationSystem* RateUsHandler::RemoteConfiguration() { return Vantor::GetSystem(_remoteConfigurationSystem); }

SaveSystem* RateUsHandler::Save() { return Vantor::GetSystem(_saveSystem); }

void RateUsHandler::OnEnable() {
  EventManager::RegisterHandler(this, &RateUsHandler::OnUnlockPressMachine);
  EventManager::RegisterHandler(this, &RateUsHandler::OnRateUsShowDay);
  EventManager::RegisterHandler(this, &RateUsHandler::OnRequestRateUs);
}

void RateUsHandler::OnDisable() {
  EventManager::UnregisterHandler(this, &RateUsHandler::OnUnlockPressMachine);
  EventManager::UnregisterHandler(this, &RateUsHandler::OnRateUsShowDay);
  EventManager::UnregisterHandler(this, &RateUsHandler::OnRequestRateUs);
}

bool RateUsHandler::FireOnce(const char* key) {
  SaveSystem* save = Save();
  // Without a save system the answer is false: a trigger that cannot be recorded does not fire.
  if (!save || save->Get<bool>(key, false)) return false;
  save->Set<bool>(key, true);
  return true;
}

void RateUsHandler::OnUnlockPressMachine(UnlockPressMachineEvent& e) {
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  const int32_t target = remote ? remote->rateUsTargetOpenedPressMachineCount : 3;
  // The count is tested before FireOnce, which would otherwise use up the flag on the first
  // machine. With a target of 3, counts 1 and 2 leave the flag alone and count 3 sets it and
  // sends.
  if (e.OpenMachineCount == target && FireOnce(showRateUsUnlockMachineKey)) RequestRateUsEvent::Create().Send();
}

void RateUsHandler::OnRateUsShowDay(RateUsShowDayEvent&) {
  if (FireOnce(showRateUsDayKey)) RequestRateUsEvent::Create().Send();
}

void RateUsHandler::OnRequestRateUs(RequestRateUsEvent&) { RequestRateUsPanel(); }

void RateUsHandler::RequestRateUsPanel() { TryToShow(); }

void RateUsHandler::TryToShow() {
  PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>();
  // A request that comes while the window is already visible is dropped, so no second one opens.
  if (popUps && !popUps->IsVisible<RateUsPopUp>()) popUps->Show<RateUsPopUp>();
}

}  // namespace presswork
