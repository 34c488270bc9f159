#pragma once
// --export-save and --import-save: the save to and from a file of the player's choosing.

#include <string>

#include "src/framework/save/SaveCodec.h"

namespace presswork::cli {

// Before the game starts in folder: checks the file in full and makes it the save.
bool ImportSave(const std::string& file, const std::string& folder, SaveFormat format, std::string* error);
// While the game runs: writes its current save to file.
bool ExportSave(const std::string& file, std::string* error);

}  // namespace presswork::cli
