#pragma once
// --headless: the same game without a window, through presswork-cli.

namespace presswork::desktop {

// Replaces this process with presswork-cli (from beside this program in the build tree, else
// from the PATH) and the other arguments; returns 2 only when that fails.
int ExecHeadless(int argc, char** argv);

}  // namespace presswork::desktop
