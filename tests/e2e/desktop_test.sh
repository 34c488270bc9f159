#!/usr/bin/env bash
# The windowed client end to end under a virtual X server: a fresh save, the level up, the game
# started with a click and the first buy buttons clicked through the real input path (xdotool
# moves the X pointer), checked through the client's automation state, and a relaunch that finds
# both purchases saved. Screenshots are kept in the artefacts folder. Exits 77 (skipped) only
# when no GL ES context can be made.
# Usage: desktop_test.sh <presswork> <artefacts folder> <data folder>
set -u
client="$1" artifacts="$2" data_root="$3"
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xauth xdotool python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL $tool is missing: run scripts/install-deps.sh build desktop e2e"; exit 1
  fi
done
mkdir -p "$artifacts"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" \
  python3 "$here/desktop_drive.py" "$client" "$work/data" "$artifacts" "$data_root" 2>"$work/stderr"
status=$?
if [[ $status -ne 0 && $status -ne 77 ]]; then
  echo "--- client and X server stderr (last 40 lines)"; tail -n 40 "$work/stderr"
fi
exit $status
