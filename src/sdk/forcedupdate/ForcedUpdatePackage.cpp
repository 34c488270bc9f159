/*
 * Runs the version gate as a package step that does not finish until the gate opens.
 */
#include "src/sdk/forcedupdate/ForcedUpdatePackage.h"

#include "src/sdk/core/ZephelLocator.h"
#include "src/sdk/forcedupdate/ForcedUpdateManager.h"

namespace presswork {

engine::Task<> ForcedUpdatePackage::Initialize() {
  co_await ZephelLocator::Get<ForcedUpdateManager>().Initialize(data_.appStoreID, data_.window);
}

}  // namespace presswork
