#pragma once
// What both windowed clients do with a save the player imports: the file is read and checked in
// full at once (the player hears at once if it is no save), then it waits for the end of the
// session, so that the running game first saves itself as it leaves; only then does the file
// become the save, and the game it replaces the newest backup.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/framework/save/SaveCodec.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/save/SaveTransferFiles.h"

namespace presswork::apps {

class SaveImportQueue {
 public:
  SaveImportQueue(std::string folder, SaveFormat format, bool* sessionOver)
      : folder_(std::move(folder)), format_(format), sessionOver_(sessionOver) {}

  const std::string& Folder() const { return folder_; }

  // Checks the file; a save waits for the session's end (which is asked for), anything else is
  // refused. done hears which, in words for the player.
  void Offer(const std::string& file, const std::string& name, const std::function<void(bool, std::string)>& done) {
    std::string error;
    auto bytes = ReadSaveFile(file, format_, &error);
    if (!bytes) {
      done(false, "Could not import: " + error);
      return;
    }
    pending_ = std::move(bytes);
    if (sessionOver_) *sessionOver_ = true;
    done(true, "Loading " + name);
  }

  // After the session ended: makes the waiting save the save. Answers whether one waited, with
  // why it could not be written in *error.
  bool Apply(std::string* error) {
    if (!pending_) return false;
    const std::vector<uint8_t> bytes = std::move(*pending_);
    pending_.reset();
    if (!SaveSystem::ImportFile(folder_, bytes, format_, error) && error && error->empty()) *error = "unknown failure";
    return true;
  }

 private:
  std::string folder_;
  SaveFormat format_;
  bool* sessionOver_;
  std::optional<std::vector<uint8_t>> pending_;
};

}  // namespace presswork::apps
