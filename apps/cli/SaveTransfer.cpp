/*
 * Moves a save between a file and the game: import works on a data folder before the game runs,
 * export asks the running SaveSystem for its bytes.
 */
#include "SaveTransfer.h"

#include "engine/storage/FileIO.h"
#include "src/framework/save/SaveSystem.h"

namespace presswork::cli {

bool ImportSave(const std::string& file, const std::string& folder, SaveFormat format, std::string* error) {
  std::string bytes;
  // The size limit is passed to the read itself, and a read failure keeps its own message.
  if (!engine::ReadFile(file, bytes, error, SaveCodecLimits::MaxEncodedBytes)) return false;
  const std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (SaveSystem::ImportFile(folder, view, format, error)) return true;
  // error may be null; otherwise the codec's reason is wrapped with the file name.
  if (error) *error = "'" + file + "' is not a save: " + *error;
  return false;
}

bool ExportSave(const std::string& file, std::string* error) {
  SaveSystem* save = Vantor::FindSystem<SaveSystem>();
  if (!save) {
    if (error) *error = "the game has no save system";
    return false;
  }
  const std::vector<uint8_t> bytes = save->ExportBytes();
  return engine::WriteFileAtomic(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

}  // namespace presswork::cli
