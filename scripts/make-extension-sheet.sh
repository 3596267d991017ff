#!/usr/bin/env bash
# Builds the core font and draws the extension signs of the catalogue, one grid of code points per page
# ("通用1" to "其他"), the picture the README shows:
#   scripts/make-extension-sheet.sh [OUT.png]     (default docs/extension-signs.png)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
out=${1:-$root/docs/extension-signs.png}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${VEKARN_BUILD_TYPE:-RelWithDebInfo} >/dev/null
fi
# only the font and the tool that draws it
cmake --build "$build" --target vek_core_font vek4core_specimen >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/resources/vek4core_specimen" --sheet "$out"
echo "$out"
