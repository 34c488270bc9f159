#!/usr/bin/env bash
# The browser phone test: installs playwright-core (npm, no browser download) into the tools
# folder when it is not there yet, then plays the site in Debian's chromium.
# Usage: run-phone-test.sh <site folder> <tools folder> <artifacts folder> [step id,...]
set -euo pipefail
site=$1 tools=$2 artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)

[[ -f "$site/presswork.js" ]] || { echo "browser test: no site at $site (build presswork-web first)" >&2; exit 1; }
[[ -x /usr/bin/chromium ]] || { echo "browser test: /usr/bin/chromium is missing (scripts/install-deps.sh e2e)" >&2; exit 1; }
if [[ ! -f "$tools/node_modules/playwright-core/package.json" ]]; then
  command -v npm >/dev/null || "$here/../../scripts/install-deps.sh" npm
  mkdir -p "$tools"
  # playwright-core carries no browser and downloads none.
  npm install --no-save --no-audit --no-fund --loglevel=error --prefix "$tools" playwright-core >&2
fi
mkdir -p "$artifacts"
export NODE_PATH="$tools/node_modules"
unset NODE_OPTIONS  # playwright needs the fetch globals that the wasm builds switch off
exec node "$here/phone-test.mjs" "$site" "$tools" "$artifacts" "$here/../../data" "${@:4}"
