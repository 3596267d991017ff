#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it (arguments go to the program).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${VEKARN_BUILD_DIR:-$root/build}
exec "$build/vekarn" "$@"
