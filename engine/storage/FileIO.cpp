/*
 * Reads whole files into memory, replaces files through a flushed temporary copy, and checks,
 * creates and removes paths, using POSIX calls and std::filesystem. Failures end in one of the
 * Fail overloads, which fill the caller's optional error text and return false, so a function can
 * report and leave in one statement. The functions share no state apart from errno, so a failing
 * call's errno has to be used or copied before cleanup calls can overwrite it.
 */
#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

bool Fail(std::string* error, std::string_view what, const std::string& path, std::string_view reason) {
  if (error) {
    *error = std::string(what);
    *error += " '";
    *error += path;
    *error += "': ";
    *error += reason;
  }
  return false;
}

bool Fail(std::string* error, std::string_view what, const std::string& path, int errnum) {
  return Fail(error, what, path, std::strerror(errnum));
}

// Works on the text alone: "saves/a.json" gives "saves", "a.json" gives "." and "/a.json" gives
// "/".
std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write may take fewer bytes than asked: if 4 of 10 are accepted, p moves on by 4 and the loop
// retries with 6. On failure errno is left for the caller to report.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReadFile(const std::string& path, std::string& bytes, std::string* error, size_t maxBytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return Fail(error, "cannot open", path, errno);
  const auto tooLarge = [&] {
    ::close(fd);
    // clear alone keeps the capacity; shrink_to_fit asks for the memory back too.
    bytes.clear();
    bytes.shrink_to_fit();
    return Fail(error, "cannot read", path, "larger than " + std::to_string(maxBytes) + " bytes");
  };
  struct stat st {};
  // Only a regular file's size is used here; for anything else, or if fstat fails, the loop below
  // enforces the limit.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
    bytes.reserve(static_cast<size_t>(st.st_size));
  }
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      bytes.clear();
      return Fail(error, "cannot read", path, e);
    }
    // The file may grow while it is read, or be a device without a size.
    if (static_cast<size_t>(n) > maxBytes - bytes.size()) return tooLarge();
    // Appending only after the check keeps bytes.size() within maxBytes, so the subtraction there
    // cannot wrap. With a limit of 10 and 8 bytes held, a read of 3 is refused.
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error) {
  // The temporary sits beside the target because rename cannot cross file systems. mkstemp fills
  // in the X's in place, so temp then holds the real name.
  std::string temp = path + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file for", path, errno);
  // mkstemp makes the file private to the user; stored data is ordinary user data.
  ::fchmod(fd, 0644);
  auto abandon = [&](std::string_view what) {
    const int e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, what, path, e);
  };
  if (!WriteAll(fd, bytes)) return abandon("cannot write");
  // Without the flush a crash after the rename could leave the new name on empty content.
  if (::fsync(fd) != 0) return abandon("cannot flush");
  // abandon is not used here, as it would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot write", path, e);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace", path, e);
  }
  // Flushing the folder makes the rename itself durable; some file systems (and the browser's)
  // refuse to open or flush folders, which costs durability there but not correctness.
  const int dir = ::open(ParentFolder(path).c_str(), O_RDONLY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat st {};
  // lstat does not follow a final link, so a dangling one still counts as present.
  return ::lstat(path.c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path, std::string* error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return Fail(error, "cannot remove", path, errno);
}

bool RemoveAll(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  if (!ec) return true;
  return Fail(error, "cannot remove", path, ec.message());
}

bool CreateDirectories(const std::string& path, std::string* error) {
  // The error_code overloads: exceptions are off in the browser build.
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  std::error_code statEc;
  // The folder's presence decides the result, not ec; ENOTDIR supplies a reason when ec has none.
  if (std::filesystem::is_directory(path, statEc)) return true;
  return Fail(error, "cannot create folder", path, ec ? ec.message() : std::string(std::strerror(ENOTDIR)));
}

bool IsWritableDirectory(const std::string& path, std::string* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail(error, "cannot use folder", path, errno);
  if (!S_ISDIR(st.st_mode)) return Fail(error, "cannot use folder", path, ENOTDIR);
  std::string probe = path + "/.write-probe-XXXXXX";
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return Fail(error, "cannot write in folder", path, errno);
  const bool wrote = WriteAll(fd, "probe");
  int e = errno;
  const bool closed = ::close(fd) == 0;
  // A failed write keeps its own errno; close's is taken only when the write succeeded.
  if (wrote && !closed) e = errno;
  ::unlink(probe.c_str());
  return wrote && closed ? true : Fail(error, "cannot write in folder", path, e);
}

}  // namespace engine
