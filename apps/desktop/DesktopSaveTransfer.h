#pragma once
// Export and import of the save on the desktop, through files in the data folder: an export is
// written as Presswork-save-<UTC date>-<time>.dat there; an import takes the newest such file
// (the player's own export, or one copied in from another machine), checks it in full, and asks
// for a new session. The client then ends the running game (which saves it as usual), makes the
// file the save (the game it replaces becomes the newest backup) and starts the game again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/app/settings/SaveTransfer.h"
#include "src/framework/save/SaveCodec.h"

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

  // After the session ended: makes the waiting import the save; answers whether there was one,
  // with why it could not be written in *error.
  bool ApplyPendingImport(std::string* error);

 private:
  std::string folder_;
  SaveFormat format_;
  bool* sessionOver_;
  std::optional<std::vector<uint8_t>> pending_;
};

}  // namespace presswork::desktop
