#!/usr/bin/env bash
# Builds the project and draws the symbol gallery shown in the README (every kind of voice symbol and its
# variants: notes, chords, grace notes, barlines, markers, meters, articulations, returns, keys, tempos):
#   scripts/make-symbol-gallery.sh [OUT.png] [PIXELS_PER_MM]     (default docs/symbol-gallery.png at 6 per mm)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
out=${1:-$root/docs/symbol-gallery.png}
"$root/scripts/build.sh" >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/tools/symbol-gallery" "$out" "${2:-6}"
echo "$out"
