#include "DesktopPlatform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/core/Log.h"

namespace presswork::desktop {

void DesktopPlatform::SetWindowSize(int width, int height, float dpi) {
  facts_.screenWidth = width;
  facts_.screenHeight = height;
  facts_.dpi = dpi;
  const long cpus = ::sysconf(_SC_NPROCESSORS_ONLN);
  facts_.processorCount = cpus > 0 ? static_cast<int>(cpus) : 1;
}

void DesktopPlatform::OpenUrl(std::string_view url) {
  engine::Log::Info("open url: " + std::string(url));
  // Hand the link to the desktop's opener without waiting for it (a double fork, so no zombie).
  const std::string target(url);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::fork() == 0) {
      ::execlp("xdg-open", "xdg-open", target.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::_exit(0);
  }
  if (child > 0) ::waitpid(child, nullptr, 0);
}

}  // namespace presswork::desktop
