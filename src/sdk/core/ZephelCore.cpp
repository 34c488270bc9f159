/*
 * Keeps the declared packages and the progress of their start in one state object per engine, and
 * drives the start itself. Initialize opens the loading window, starts the local data manager,
 * awaits the packages in turn, raises the flag the window is polling, and then loads the game
 * scene. A new package declared while the loop runs joins the end of the list and is still
 * reached.
 */
#include "src/sdk/core/ZephelCore.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneManager.h"
#include "engine/routine/Awaitables.h"
#include "src/sdk/core/IExternalIdReceiver.h"
#include "src/sdk/core/LoadingWindowController.h"
#include "src/sdk/core/ZephelLocalDataManager.h"
#include "src/sdk/core/ZephelLocator.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {
namespace {

struct DeclaredPackage {
  std::unique_ptr<IZephelPackage> package;
  std::string typeName;
};

struct CoreState {
  std::vector<DeclaredPackage> _packages;  // in declaration order
  std::vector<std::string> finished;
  bool _isAsyncInitialized = false;
  // Covers the time in which packages are awaited and _isAsyncInitialized is still false;
  // Initialize tests both flags to turn away a second start.
  bool initializing = false;
};

CoreState& State() { return engine::Engine::Get().Local<CoreState>(); }

}  // namespace

void ZephelCore::DeclarePackage(std::unique_ptr<IZephelPackage> package, std::string typeName) {
  if (!package) return;
  for (DeclaredPackage& declared : State()._packages) {
    if (declared.package->Priority() != package->Priority()) continue;
    ZephelLogger::Error("Another package with same priority already exists");
    // Replaces in place, so the order holds: after priorities 10, 20 and 30, another 20 takes the
    // middle entry and starts second. The assignment destroys the package that was there.
    declared.package = std::move(package);
    declared.typeName = std::move(typeName);
    return;
  }
  State()._packages.push_back({std::move(package), std::move(typeName)});
}

engine::Task<> ZephelCore::Initialize(ZephelDataContainer dataContainer) {
  CoreState& state = State();
  // A second start while the first still runs would initialise every package twice.
  if (state._isAsyncInitialized || state.initializing) co_return;
  state.initializing = true;
  LoadingWindowManager::ShowLoadingWindow(dataContainer.loadingWindow, [] { return IsInitialized(); });
  ZephelLocator::Get<ZephelLocalDataManager>().Initialize();
  co_await InitializePackages();
  // Raised before the scene load is requested, so code in the game scene finds IsInitialized true.
  state._isAsyncInitialized = true;
  state.initializing = false;
  co_await engine::EndOfFrame();
  engine::Engine::Get().Scenes().LoadSceneAsync(kGameSceneBuildIndex, engine::LoadSceneMode::Single);
}

engine::Task<> ZephelCore::InitializePackages() {
  ZephelLogger::Core("Package initialization starting");
  CoreState& state = State();
  // By index: a package may declare another while it starts, which moves the list.
  for (size_t i = 0; i < state._packages.size(); ++i) {
    // Pointer and name are taken before the await, since a growing list moves its entries; the
    // package object itself stays where it is on the heap.
    IZephelPackage* package = state._packages[i].package.get();
    const std::string typeName = state._packages[i].typeName;
    ZephelLogger::Core("Initializing package  " + typeName);
    co_await package->Initialize();
    state.finished.push_back(typeName);
  }
  ZephelLogger::Core("Package initialization completed");
}

void ZephelCore::SetExternalID(std::string_view externalId) {
  ZephelLogger::Inform("Setting external id " + std::string(externalId));
  for (IExternalIdReceiver* receiver : ZephelLocator::GetAll<IExternalIdReceiver>()) receiver->SetExternalId(externalId);
}

void ZephelCore::DeInitialize() {
  // Covers the whole list, including packages whose Initialize has not run or not ended, so a
  // package's DeInitialize must cope with both.
  for (DeclaredPackage& declared : State()._packages) declared.package->DeInitialize();
}

bool ZephelCore::IsInitialized() { return State()._isAsyncInitialized; }

std::vector<std::string> ZephelCore::DeclaredPackages() {
  std::vector<std::string> names;
  for (const DeclaredPackage& declared : State()._packages) names.push_back(declared.typeName);
  return names;
}

// Refers to the live list, which grows as packages finish, whereas DeclaredPackages returns a
// copy.
const std::vector<std::string>& ZephelCore::FinishedPackages() { return State().finished; }

}  // namespace presswork
