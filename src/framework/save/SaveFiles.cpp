/*
 * Keeps good and unreadable copies beside the save file, with the file names alone telling what
 * each copy is and how old. Good copies shift through numbered backups; unreadable ones are
 * renamed to stamped .corrupt names unless an identical copy exists, and the oldest beyond the cap
 * are deleted. Bytes without a file are first written under a .staged name and then take that same
 * path. Nothing is remembered between calls: the folder is the record.
 */
#include "src/framework/save/SaveFiles.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/storage/FileIO.h"

namespace presswork::savefiles {
namespace {

namespace fs = std::filesystem;

// Compares in chunks: a kept file may be far larger than memory should hold.
bool SameContent(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  char ba[16384], bb[16384];
  for (;;) {
    fa.read(ba, sizeof ba);
    fb.read(bb, sizeof bb);
    const std::streamsize na = fa.gcount(), nb = fb.gcount();
    // Counts are compared before bytes because the last chunk is short: 20000 equal bytes come as
    // 16384, 3616, then 0, which ends the loop.
    if (na != nb || !std::equal(ba, ba + na, bb)) return false;
    if (na == 0) return true;
  }
}

bool IsRegular(const fs::path& p) {
  std::error_code ec;
  // symlink_status does not follow links, so a link to a regular file answers false and is moved
  // aside, never compared.
  return fs::is_regular_file(fs::symlink_status(p, ec));
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// The kept copies of savePath, oldest first. Dated names sort by date; the undated name of
// older versions counts as the oldest.
std::vector<fs::path> KeptCopies(const std::string& savePath) {
  const fs::path folder = fs::path(savePath).parent_path();
  const std::string prefix = FileName(savePath) + ".";
  std::vector<fs::path> kept;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 && name.ends_with(".corrupt"))
      kept.push_back(it->path());
  }
  const std::string legacy = prefix + "corrupt";
  std::sort(kept.begin(), kept.end(), [&](const fs::path& a, const fs::path& b) {
    const std::string na = a.filename().string(), nb = b.filename().string();
    // Digits sort before "c", so plain name order would put the undated copy last, as if it were
    // the newest.
    if ((na == legacy) != (nb == legacy)) return na == legacy;
    return na < nb;
  });
  return kept;
}

bool AlreadyKept(const std::string& savePath, const fs::path& candidate) {
  if (!IsRegular(candidate)) return false;
  std::error_code ec;
  const auto size = fs::file_size(candidate, ec);
  if (ec) return false;
  for (const fs::path& k : KeptCopies(savePath)) {
    std::error_code kec;
    if (IsRegular(k) && fs::file_size(k, kec) == size && !kec && SameContent(k, candidate)) return true;
  }
  return false;
}

std::string FreshCorruptName(const std::string& savePath) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // Numbered within the second, so names sort in the order the copies were kept.
  for (int n = 1;; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "-%02d", n);
    const std::string name = savePath + "." + stamp + number + ".corrupt";
    // A staged file occupies its number too: while -01.corrupt.staged exists, the next name is
    // -02.
    if (!engine::PathExists(name) && !engine::PathExists(name + ".staged")) return name;
  }
}

void DropOldest(const std::string& savePath) {
  std::vector<fs::path> kept = KeptCopies(savePath);
  // Adding to i, not subtracting from size(), avoids unsigned wrap-around below five copies; with
  // seven, indexes 0 and 1 go.
  for (size_t i = 0; i + kMaxCorruptFiles < kept.size(); ++i) {
    std::error_code ec;
    fs::remove_all(kept[i], ec);
  }
}

}  // namespace

std::string BackupPath(const std::string& savePath, int n) { return savePath + ".bak" + std::to_string(n); }

bool RotateBackups(const std::string& savePath, std::string_view bytes, std::string* error) {
  // Runs from the oldest down: 2 moves to 3, then 1 to 2. The other way round, bak1 would replace
  // bak2 before it had moved.
  for (int n = kBackupFiles - 1; n >= 1; --n) {
    if (!engine::FileExists(BackupPath(savePath, n))) continue;
    std::error_code ec;
    fs::rename(BackupPath(savePath, n), BackupPath(savePath, n + 1), ec);
    if (ec) {
      if (error) *error = "cannot rotate '" + BackupPath(savePath, n) + "': " + ec.message();
      // Returning before the write keeps a bak1 that could not move from being overwritten.
      return false;
    }
  }
  return engine::WriteFileAtomic(BackupPath(savePath, 1), bytes, error);
}

std::string KeepCorruptPath(const std::string& savePath, const std::string& path) {
  if (!engine::PathExists(path)) return {};
  if (AlreadyKept(savePath, path)) {
    std::error_code ec;
    fs::remove(path, ec);
    return {};
  }
  const std::string kept = FreshCorruptName(savePath);
  std::error_code ec;
  fs::rename(path, kept, ec);
  if (ec) return {};
  // Runs after the rename so that the new copy counts towards the cap.
  DropOldest(savePath);
  return kept;
}

std::string KeepCorruptBytes(const std::string& savePath, std::string_view bytes) {
  // The .staged ending keeps this file out of KeptCopies; otherwise it would match itself and be
  // deleted as a duplicate.
  const std::string staged = FreshCorruptName(savePath) + ".staged";
  if (!engine::WriteFileAtomic(staged, bytes)) return {};
  return KeepCorruptPath(savePath, staged);
}

int RemoveStaleTemporaries(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // "Save.dat.tmp-a1B2c3" has the mark at 8 and 8 + 5 + 6 = 19 characters, so it goes. Age is
    // not checked: a temporary still being written would match too.
    const size_t mark = name.rfind(".tmp-");
    // mkstemp's pattern: ".tmp-" and six characters, at the end of the name.
    if (mark == std::string::npos || mark == 0 || name.size() != mark + 5 + 6 || !IsRegular(it->path())) continue;
    std::error_code rec;
    if (fs::remove(it->path(), rec)) ++removed;
  }
  return removed;
}

}  // namespace presswork::savefiles
