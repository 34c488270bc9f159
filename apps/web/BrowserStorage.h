#pragma once
// Saves and stored preferences in the browser. The data folder is an IndexedDB-backed folder
// (IDBFS) that the page mounts and loads before the game starts (site/pre.js); files written
// there live in memory until they are synced back to IndexedDB. The game writes its save file
// and then its stored preferences each time it saves, so the preferences backend asks for a sync
// after every store; requests coalesce, so a burst of writes syncs once.

#include <string>

#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/PrefsBackend.h"

namespace presswork::web {

// Where the page mounts the IndexedDB folder.
inline constexpr const char* kDataFolder = "/presswork";

// Asks the page to copy the data folder to IndexedDB soon. Calls made before that copy starts
// are served by it; a call made while a copy runs is served by one more copy after it.
void RequestStorageSync();

// Stored preferences in a file of the data folder, synced to IndexedDB after each store.
class SyncedPrefsBackend final : public engine::PrefsBackend {
 public:
  explicit SyncedPrefsBackend(std::string path) : file_(std::move(path)) {}

  engine::PrefsValues Load() override { return file_.Load(); }
  bool Save(const engine::PrefsValues& values) override;

 private:
  engine::FilePrefsBackend file_;
};

}  // namespace presswork::web
