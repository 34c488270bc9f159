#include "DesktopSaveTransfer.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/SaveTransferFiles.h"

namespace presswork::desktop {

DesktopSaveTransfer::DesktopSaveTransfer(std::string folder, SaveFormat format, bool* sessionOver)
    : folder_(std::move(folder)), format_(format), sessionOver_(sessionOver) {
  Vantor::Provide<ISaveTransfer>(this);
}

DesktopSaveTransfer::~DesktopSaveTransfer() {
  if (engine::Engine::Exists()) Vantor::Withdraw<ISaveTransfer>(this);
}

void DesktopSaveTransfer::ExportSave(std::function<void(bool ok, std::string message)> done) {
  const std::string name = ExportFileName(engine::Engine::Get().GetPlatform().UtcNow());
  const std::string path = folder_ + "/" + name;
  std::string error;
  if (ExportSaveFile(path, &error))
    done(true, "Saved to " + path);
  else
    done(false, "Could not export the save: " + error);
}

void DesktopSaveTransfer::ImportSave(std::function<void(bool ok, std::string message)> done) {
  const std::string name = NewestExportIn(folder_);
  if (name.empty()) {
    done(false, "No save to import: put a Presswork-save-....dat file in " + folder_);
    return;
  }
  std::string error;
  auto bytes = ReadSaveFile(folder_ + "/" + name, format_, &error);
  if (!bytes) {
    done(false, "Could not import: " + error);
    return;
  }
  pending_ = std::move(bytes);
  if (sessionOver_) *sessionOver_ = true;
  done(true, "Loading " + name);
}

bool DesktopSaveTransfer::ApplyPendingImport(std::string* error) {
  if (!pending_) return false;
  const std::vector<uint8_t> bytes = std::move(*pending_);
  pending_.reset();
  if (!SaveSystem::ImportFile(folder_, bytes, format_, error) && error && error->empty()) *error = "unknown failure";
  return true;
}

}  // namespace presswork::desktop
