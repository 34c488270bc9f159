#pragma once
// Moving a save out of the game and back in, as each client can: the desktop writes and reads a
// file in the data folder, the browser downloads one and opens a file picker. The settings
// pop-up asks through this; a client provides it while it runs (Vantor::Provide), and without
// one the pop-up's export and import buttons stay hidden.

#include <functional>
#include <string>

namespace presswork {

class ISaveTransfer {
 public:
  // Answers with a line for the player: where the save went, or why it could not be written.
  virtual void ExportSave(std::function<void(bool ok, std::string message)> done) = 0;
  // Asks the player for a save (or reads the client's import file), validates it fully and only
  // then replaces the running game's save; the replaced save is kept as a backup.
  virtual void ImportSave(std::function<void(bool ok, std::string message)> done) = 0;

 protected:
  ~ISaveTransfer() = default;
};

}  // namespace presswork
