#pragma once
// Export and import of the save on the desktop, through files in the data folder: an export is
// written as Presswork-save-<UTC date>-<time>.dat there; an import takes the newest such file
// (the player's own export, or one copied in from another machine) and, once checked, asks for a
// new session (see SaveImportQueue).

#include <string>

#include "../common/SaveImportQueue.h"
#include "src/app/settings/SaveTransfer.h"

namespace presswork::desktop {

class DesktopSaveTransfer final : public ISaveTransfer {
 public:
  // Offers itself to the running game until destroyed; sessionOver is set when an import waits.
  DesktopSaveTransfer(std::string folder, SaveFormat format, bool* sessionOver);
  ~DesktopSaveTransfer();
  DesktopSaveTransfer(const DesktopSaveTransfer&) = delete;
  DesktopSaveTransfer& operator=(const DesktopSaveTransfer&) = delete;

  void ExportSave(std::function<void(bool ok, std::string message)> done) override;
  void ImportSave(std::function<void(bool ok, std::string message)> done) override;

  // After the session ended: makes the waiting import the save (SaveImportQueue::Apply).
  bool ApplyPendingImport(std::string* error) { return queue_.Apply(error); }

 private:
  apps::SaveImportQueue queue_;
};

}  // namespace presswork::desktop
