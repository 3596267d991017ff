#!/usr/bin/env bash
# Writes the MIDI export of the playback demo, resources/demo/export/Vekarn示范曲-播放功能.mid, from the demo
# document with the default play options. A test compares the committed file with a fresh export, so run
# this after any change to the demo or to how songs render, and commit the result.
#   scripts/export-demo-midi.sh            (after scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
play=$build/tools/vekabc-play
[ -x "$play" ] || { echo "build first: $play is missing" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$root/resources/demo/export"
"$play" "$root/resources/demo/播放功能.vekabc" --midi="$root/resources/demo/export/Vekarn示范曲-播放功能.mid" >/dev/null
echo "resources/demo/export/Vekarn示范曲-播放功能.mid"
