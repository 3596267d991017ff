#!/usr/bin/env bash
# Writes the golden page-model signatures anew: tests/fixtures/<area>/<name>.expected.txt beside every
# fixture <name>.vekabc. Read the diff before committing: every changed line is a symbol that moved,
# appeared or went.
#   scripts/update-goldens.sh            (after scripts/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
dump=$build/tools/vekabc-dump
[ -x "$dump" ] || { echo "build first: $dump is missing" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
cd "$root/tests/fixtures"
find . -name '*.vekabc' | sort | while read -r fixture; do
  golden=${fixture%.vekabc}.expected.txt
  "$dump" --signature "$fixture" > "$golden.tmp" 2>/dev/null
  mv "$golden.tmp" "$golden"
  echo "${golden#./}"
done
