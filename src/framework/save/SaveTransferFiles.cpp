/*
 * Carries a save between the game and a file chosen by the player. Importing reads and checks the
 * file before SaveSystem replaces anything in the target folder; exporting takes the running
 * game's current state and writes it atomically. Export names carry a UTC stamp, which the search
 * for the newest export uses to settle equal file times.
 */
#include "src/framework/save/SaveTransferFiles.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <span>

#include "engine/storage/FileIO.h"
#include "src/framework/save/SaveSystem.h"

namespace presswork {
namespace {

constexpr std::string_view kExportPrefix = "Presswork-save-";
constexpr std::string_view kExportSuffix = ".dat";

std::span<const uint8_t> AsBytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

}  // namespace

std::optional<std::vector<uint8_t>> ReadSaveFile(const std::string& file, SaveFormat format, std::string* error) {
  std::string bytes;
  if (!engine::ReadFile(file, bytes, error, SaveCodecLimits::MaxEncodedBytes)) return std::nullopt;
  std::string reason;
  if (!SaveSystem::CheckSaveBytes(AsBytes(bytes), format, &reason)) {
    // The reason is prefixed with the file's name, which CheckSaveBytes does not know.
    if (error) *error = "'" + file + "' is not a save: " + reason;
    return std::nullopt;
  }
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool ImportSaveFile(const std::string& file, const std::string& folder, SaveFormat format, std::string* error) {
  const auto bytes = ReadSaveFile(file, format, error);
  // A failed read stops here and keeps its error text.
  return bytes && SaveSystem::ImportFile(folder, *bytes, format, error);
}

bool ExportSaveFile(const std::string& file, std::string* error) {
  SaveSystem* save = Vantor::FindSystem<SaveSystem>();
  if (!save) {
    if (error) *error = "the game has no save system";
    return false;
  }
  const std::vector<uint8_t> bytes = save->ExportBytes();
  return engine::WriteFileAtomic(file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

std::string ExportFileName(double utcSeconds) {
  const std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  // Fixed-width fields, largest unit first, make names sort by time: 0 gives
  // "Presswork-save-19700101-000000.dat".
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return std::string(kExportPrefix) + stamp + std::string(kExportSuffix);
}

std::string NewestExportIn(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string newest;
  // The clock's epoch, not the earliest possible time, so the first match is accepted through
  // newest.empty() instead.
  fs::file_time_type newestTime{};
  // With an error code nothing throws: a folder that cannot be opened gives an empty result. An
  // entry that fails its checks is skipped, and a successful increment clears ec again.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kExportPrefix) || !name.ends_with(kExportSuffix) || !it->is_regular_file(ec)) continue;
    const fs::file_time_type time = it->last_write_time(ec);
    if (ec) continue;
    // Equal times (a copy, a coarse clock): the later name, which is the later export.
    if (newest.empty() || time > newestTime || (time == newestTime && name > newest)) {
      newest = name;
      newestTime = time;
    }
  }
  return newest;
}

}  // namespace presswork
