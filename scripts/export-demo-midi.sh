#!/usr/bin/env bash
# Writes the MIDI exports of the demo songs, resources/demo/export/Vekarn示范曲-NAME.mid, one for each
# resources/demo/NAME.vekabc, with the default play options. A test compares the committed export of the
# playback demo (播放功能) with a fresh one, so run this after any change to the demos or to how songs
# render, and commit the result.
#   scripts/export-demo-midi.sh            (after scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
play=$build/tools/vekabc-play
[ -x "$play" ] || { echo "build first: $play is missing" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$root/resources/demo/export"
for doc in "$root"/resources/demo/*.vekabc; do
  name=$(basename "$doc" .vekabc)
  out="resources/demo/export/Vekarn示范曲-$name.mid"
  "$play" "$doc" --midi="$root/$out" >/dev/null
  echo "$out"
done
