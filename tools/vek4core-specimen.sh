#!/usr/bin/env bash
# Builds the core font and draws a specimen sheet of it:
#   tools/vek4core-specimen.sh [OUT.png] [UNITS_PER_PIXEL] [FIRST-LAST (hex code points)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
out=${1:-$build/Vek4Core-specimen.png}
"$root/scripts/build.sh" >/dev/null
cmake --build "$build" --target vek_core_font vek4core_specimen >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/resources/vek4core_specimen" \
  "$build/resources/Vek4Core.ttf" "$out" "${2:-5}" "${3:-0020-FFFF}"
echo "$out"
