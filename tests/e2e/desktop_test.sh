#!/usr/bin/env bash
# The windowed client end to end: the player flow (tests/flow/player-flow.mjs) at every size, each
# in a virtual X server of its own, played through the X pointer (xdotool) and checked through the
# client's automation state, then a relaunch that finds the progress saved. Screenshots are kept
# in the artefacts folder. Exits 77 (skipped) only when no GL ES context can be made.
# Usage: desktop_test.sh <presswork> <artefacts folder> [step id,...]
set -u
client="$1" artifacts="$2"
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb xdotool node; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL $tool is missing: run scripts/install-deps.sh build desktop e2e"; exit 1
  fi
done
mkdir -p "$artifacts"
exec node "$here/desktop-flow.mjs" "$client" "$artifacts" "${@:3}"
