#pragma once
// The files kept beside "Save.dat" so that no fault loses the last good game:
//   Save.dat.bak1..3    the last three saves that read back, newest first
//   Save.dat.<date>.corrupt   unreadable saves (and unreadable backups), each distinct one kept,
//                       at most five, the oldest dropped first
// and the clean-up of temporary files a crash in the middle of a write leaves behind.

#include <string>
#include <string_view>

namespace presswork::savefiles {

inline constexpr int kBackupFiles = 3;
inline constexpr int kMaxCorruptFiles = 5;

// savePath + ".bak" + n, n from 1 (newest) to kBackupFiles.
std::string BackupPath(const std::string& savePath, int n);

// Shifts bak1..2 down one place (bak3 goes) and writes bytes as bak1.
bool RotateBackups(const std::string& savePath, std::string_view bytes, std::string* error);

// Moves whatever is at path (a file, a folder, a link) aside as a dated .corrupt beside
// savePath; a regular file identical to one already kept is removed instead. Answers the kept
// path, or empty when nothing was at path or it was a duplicate.
std::string KeepCorruptPath(const std::string& savePath, const std::string& path);
// The same for bytes that are no file (the backup in stored preferences).
std::string KeepCorruptBytes(const std::string& savePath, std::string_view bytes);

// Removes "<name>.tmp-XXXXXX" files in folder: what an atomic write leaves when the process
// dies between creating its temporary file and renaming it. Answers how many went.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace presswork::savefiles
