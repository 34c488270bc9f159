#!/usr/bin/env bash
# Installs the Debian packages a build needs, and only those that are missing.
# Usage: scripts/install-deps.sh <group>...   groups: build web desktop e2e plot npm
set -euo pipefail

declare -A GROUPS_=(
  [build]="g++ cmake ninja-build pkg-config python3 nlohmann-json3-dev libfmt-dev libgtest-dev libbenchmark-dev"
  [web]="emscripten libstb-dev fonts-dejavu-core python3-fonttools"
  [desktop]="libglfw3-dev libgles-dev libegl-dev libopenal-dev libstb-dev libglm-dev fonts-dejavu-core"
  [e2e]="xvfb xauth xdotool chromium nodejs"
  # make balance-plot draws the bot's timeline.
  [plot]="python3-matplotlib"
  # Only asked for where no npm is on the PATH: a Node.js from elsewhere brings its own.
  [npm]="npm"
)

wanted=()
for group in "$@"; do
  [[ -n "${GROUPS_[$group]+x}" ]] || { echo "install-deps: unknown group '$group'" >&2; exit 2; }
  for pkg in ${GROUPS_[$group]}; do wanted+=("$pkg"); done
done

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
# ccache only speeds builds up; take it when it is there to be had, never fail for it.
optional=()
dpkg-query -W -f='${Status}' ccache 2>/dev/null | grep -q "install ok installed" || optional+=(ccache)

[[ ${#missing[@]} -eq 0 && ${#optional[@]} -eq 0 ]] && exit 0

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null; then SUDO="sudo"; else
    [[ ${#missing[@]} -eq 0 ]] && exit 0
    echo "install-deps: missing packages (${missing[*]}) and no root rights to install them" >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
echo "install-deps: installing ${missing[*]} ${optional[*]}"
$SUDO apt-get update -qq
if [[ ${#missing[@]} -gt 0 ]]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [[ ${#optional[@]} -gt 0 ]]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${optional[@]}" || true
fi
