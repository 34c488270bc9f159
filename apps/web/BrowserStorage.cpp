#include "BrowserStorage.h"

#include <emscripten/emscripten.h>

namespace presswork::web {

void RequestStorageSync() {
  // The coalescing lives with the page (site/pre.js), which also syncs when the page is hidden.
  EM_ASM({ Module.pressworkStorage.requestSync(); });
}

bool SyncedPrefsBackend::Save(const engine::PrefsValues& values) {
  const bool ok = file_.Save(values);
  // The save file written just before is synced by the same copy.
  RequestStorageSync();
  return ok;
}

}  // namespace presswork::web
