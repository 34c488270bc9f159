#pragma once
// Export and import of the save in the browser: an export is a download of the save file
// (Presswork-save-<UTC date>-<time>.dat); an import opens the browser's file picker, and the
// page hands the chosen file back through Picked(). Once checked, it asks for a new session
// (see SaveImportQueue); the client then restarts the game on the imported save.

#include <functional>
#include <string>

#include "../common/SaveImportQueue.h"
#include "src/app/settings/SaveTransfer.h"

namespace presswork::web {

class WebSaveTransfer final : public ISaveTransfer {
 public:
  WebSaveTransfer(std::string folder, SaveFormat format, bool* sessionOver);
  ~WebSaveTransfer();
  WebSaveTransfer(const WebSaveTransfer&) = delete;
  WebSaveTransfer& operator=(const WebSaveTransfer&) = delete;

  void ExportSave(std::function<void(bool ok, std::string message)> done) override;
  void ImportSave(std::function<void(bool ok, std::string message)> done) override;

  // The page wrote the picked file at path (in memory); name is what the player chose.
  void Picked(const std::string& path, const std::string& name);
  bool ApplyPendingImport(std::string* error) { return queue_.Apply(error); }

 private:
  apps::SaveImportQueue queue_;
  std::function<void(bool, std::string)> importDone_;
};

}  // namespace presswork::web
