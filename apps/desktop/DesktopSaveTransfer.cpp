/*
 * Writes exports into the queue's folder under a name made from the current UTC time, and offers
 * the newest export found there to the import queue. Both ways call done before they return, with
 * a message for the player.
 */
#include "DesktopSaveTransfer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "src/framework/save/SaveTransferFiles.h"

namespace presswork::desktop {

DesktopSaveTransfer::DesktopSaveTransfer(std::string folder, SaveFormat format, bool* sessionOver)
    : queue_(std::move(folder), format, sessionOver) {
  Vantor::Provide<ISaveTransfer>(this);
}

DesktopSaveTransfer::~DesktopSaveTransfer() {
  // Withdrawn only while an engine exists, so this object may also be destroyed after the engine
  // has gone.
  if (engine::Engine::Exists()) Vantor::Withdraw<ISaveTransfer>(this);
}

void DesktopSaveTransfer::ExportSave(std::function<void(bool ok, std::string message)> done) {
  const std::string path = queue_.Folder() + "/" + ExportFileName(engine::Engine::Get().GetPlatform().UtcNow());
  std::string error;
  if (ExportSaveFile(path, &error))
    done(true, "Saved to " + path);
  else
    done(false, "Could not export the save: " + error);
}

void DesktopSaveTransfer::ImportSave(std::function<void(bool ok, std::string message)> done) {
  const std::string name = NewestExportIn(queue_.Folder());
  if (name.empty()) {
    done(false, "No save to import: put a Presswork-save-....dat file in " + queue_.Folder());
    return;
  }
  queue_.Offer(queue_.Folder() + "/" + name, name, done);
}

}  // namespace presswork::desktop
