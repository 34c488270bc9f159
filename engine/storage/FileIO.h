#pragma once
// Whole-file reads and crash-safe writes, and the few folder operations storage needs. Each
// call that can fail returns false and, when error is given, a one-line reason naming the path.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A file above maxBytes is refused from its size, before any of it is read (so a huge or
// growing file costs no memory).
bool ReadFile(const std::string& path, std::string& bytes, std::string* error = nullptr,
              std::size_t maxBytes = SIZE_MAX);

// Writes a temporary file in the target's folder, flushes it to the device, then renames it
// over the target, so the target is always either the old or the new content in full, even
// after a crash or power loss. The temporary file is removed on failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

bool FileExists(const std::string& path);  // a regular file (or a link to one) is there
// Anything is at path: a file, a folder, or a link (even a dangling or looping one).
bool PathExists(const std::string& path);
// True when no file is left at path, whether it was removed now or was never there.
bool RemoveFile(const std::string& path, std::string* error = nullptr);
// Removes a file or a folder with everything in it; true when nothing is left at path.
bool RemoveAll(const std::string& path, std::string* error = nullptr);
// Creates the folder and any missing parents; true when it exists as a folder afterwards.
bool CreateDirectories(const std::string& path, std::string* error = nullptr);
// Proves the folder usable by creating, writing and removing a probe file in it. Checking the
// permission bits is not enough: read-only mounts, full disks and quotas only show on writing.
bool IsWritableDirectory(const std::string& path, std::string* error = nullptr);

}  // namespace engine
