#!/usr/bin/env bash
# Builds the project and draws the note sheet shown in the README (every duration at every octave, the
# accidentals, the four digit faces, the sub styles):
#   scripts/make-note-sheet.sh [OUT.png] [PIXELS_PER_MM]     (default docs/note-sheet.png at 6 pixels per mm)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
out=${1:-$root/docs/note-sheet.png}
"$root/scripts/build.sh" >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/tools/note-sheet" "$out" "${2:-6}"
echo "$out"
