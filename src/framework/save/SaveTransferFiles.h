#pragma once
// A save moved to and from a file of the player's: what the driver's --export-save and
// --import-save and the clients' "Export save" and "Import save" share. A file is read only up
// to the largest size a save can have, and checked in full before anything is replaced.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/framework/save/SaveCodec.h"

namespace presswork {

// The file's bytes when they are a save of the format; otherwise none, with the reason.
std::optional<std::vector<uint8_t>> ReadSaveFile(const std::string& file, SaveFormat format, std::string* error);
// Before the game starts in folder: checks the file in full and makes it the save (the save it
// replaces becomes the newest backup).
bool ImportSaveFile(const std::string& file, const std::string& folder, SaveFormat format, std::string* error);
// While the game runs: writes its current save to file.
bool ExportSaveFile(const std::string& file, std::string* error);
// "Presswork-save-20270102-143005.dat" for that UTC moment: exports sort by their time.
std::string ExportFileName(double utcSeconds);
// The newest file of folder whose name is an export's, or empty.
std::string NewestExportIn(const std::string& folder);

}  // namespace presswork
