/*
 * Finds presswork-cli and executes it in place of this process, passing the arguments on.
 */
#include "HeadlessLauncher.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace presswork::desktop {

int ExecHeadless(int argc, char** argv) {
  std::vector<char*> args;
  std::string cli = "presswork-cli";
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (const auto& candidate : {self.parent_path() / "presswork-cli", self.parent_path().parent_path() / "cli" / "presswork-cli"})
      if (std::filesystem::exists(candidate, ec)) {
        // The first match wins; with none, the bare name makes execvp search the PATH.
        cli = candidate.string();
        break;
      }
  }
  // This points into cli's buffer, so cli must not change from here on.
  args.push_back(cli.data());
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) != "--headless") args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execvp(cli.c_str(), args.data());
  // Reached only when execvp failed, since success does not return.
  std::perror("presswork: cannot run presswork-cli");
  return 2;
}

}  // namespace presswork::desktop
