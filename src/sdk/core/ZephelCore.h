#pragma once
// The SDK core: packages declare themselves before the first scene loads, and Initialize starts
// them one after another, each awaited to its end, behind the SDK's loading window; then the
// game's start-up scene (build index 1) replaces the bootstrap scene. The declaration order is
// the order of initialisation; a priority only identifies a package.
//
// The core's state belongs to the running engine: one declaration list and one initialisation
// per run.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Task.h"
#include "src/sdk/core/IZephelPackage.h"

namespace presswork {

// The SDK's core data: whether the game hands the SDK its own user id, and the loading window
// shown while the packages start (the window's look is the game's).
struct ZephelDataContainer {
  bool _useExternalUserID = false;
  engine::Template loadingWindow;
};

class ZephelCore {
 public:
  static constexpr int kGameSceneBuildIndex = 1;

  // Declares a package, owned by the core from now on. A package whose priority is already
  // declared replaces the earlier one in its place (logged as an error).
  template <class P>
  static void DeclarePackage(std::unique_ptr<P> package) {
    DeclarePackage(std::move(package), std::string(engine::SimpleTypeName(engine::TypeName<P>())));
  }
  static void DeclarePackage(std::unique_ptr<IZephelPackage> package, std::string typeName);

  // Shows the loading window, counts the session, initialises the packages in order, then loads
  // the start-up scene at the end of the frame. Does nothing once it has succeeded.
  // By value: the task runs on later frames, after a caller's temporary is gone.
  static engine::Task<> Initialize(ZephelDataContainer dataContainer);
  static engine::Task<> InitializePackages();
  // Hands the game's user id to every located service that takes one.
  static void SetExternalID(std::string_view externalId);
  static void DeInitialize();

  static bool IsInitialized();
  // The declared packages' type names, in declaration order.
  static std::vector<std::string> DeclaredPackages();
  // The packages whose initialisation has finished, in the order they finished.
  static const std::vector<std::string>& FinishedPackages();
  // How many of the declared packages have finished (for the loading window's progress).
  static size_t FinishedCount() { return FinishedPackages().size(); }
};

}  // namespace presswork
