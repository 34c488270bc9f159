/*
 * Moves the preference set between one file and memory: PrefsCodec converts the text and FileIO
 * does the disk work. Load never fails outwardly; problems become log warnings and an empty or
 * reduced set.
 */
#include "engine/storage/FilePrefsBackend.h"

#include <cerrno>
#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/PrefsCodec.h"

namespace engine {

PrefsValues FilePrefsBackend::Load() {
  PrefsValues values;
  struct stat st {};
  // Only ENOENT is silent; other stat failures go on to ReadFile, which supplies the reason to
  // log.
  if (::stat(path_.c_str(), &st) != 0 && errno == ENOENT) return values;
  std::string text, error;
  if (!ReadFile(path_, text, &error)) {
    Log::Warning("Prefs: " + error + "; starting with no stored preferences.");
    return values;
  }
  int skipped = 0;
  if (!PrefsCodec::Decode(text, values, error, &skipped)) {
    Log::Warning("Prefs: '" + path_ + "' is corrupt (" + error + "); starting with no stored preferences.");
    // Drops entries decoded before the error, so a corrupt file never loads in part.
    values.clear();
    return values;
  }
  if (skipped > 0)
    Log::Warning("Prefs: '" + path_ + "' has " + std::to_string(skipped) + " malformed entries; they were skipped.");
  return values;
}

bool FilePrefsBackend::Save(const PrefsValues& values) {
  std::string error;
  if (WriteFileAtomic(path_, PrefsCodec::Encode(values), &error)) return true;
  Log::Error("Prefs: " + error);
  return false;
}

}  // namespace engine
