/*
 * Logs the tracking status and passes the refusal once to each listener the locator returns at the
 * time of the call.
 */
#include "src/sdk/attribution/ATTManager.h"

#include "src/sdk/attribution/IATTListener.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {

void ATTManager::Initialize() {
  ZephelLogger::Attribution("Tracking permission " + status_ + ", tracking not allowed");
  for (IATTListener* listener : ZephelLocator::GetAll<IATTListener>()) listener->OnAttStatusChanged(kNoAdvertisingId, _attGranted);
}

}  // namespace presswork
