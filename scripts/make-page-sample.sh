#!/usr/bin/env bash
# Builds the project and renders the first page of a fixture song as it prints, for the README:
#   scripts/make-page-sample.sh [SONG.vekabc] [OUT.png] [PIXELS_PER_MM]
#   (default tests/fixtures/scoretext/multi_verse_song.vekabc to docs/page-sample.png at 4 pixels per mm)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
song=${1:-$root/tests/fixtures/scoretext/multi_verse_song.vekabc}
out=${2:-$root/docs/page-sample.png}
"$root/scripts/build.sh" >/dev/null
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/tools/vekabc-render" "$song" "$tmp" "${3:-4}" 1 >/dev/null
cp "$tmp/$(basename "${song%.*}")-p1.png" "$out"
echo "$out"
