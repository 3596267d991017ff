#!/usr/bin/env bash
# Draws docs/pipeline.svg from the page model's step tables (vekabc-dump --steps), so the picture in
# docs/ARCHITECTURE.md lists the steps as the code runs them. Run after scripts/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
steps=$(mktemp)
trap 'rm -f "$steps"' EXIT
"$build/tools/vekabc-dump" --steps "$root/tests/fixtures/engine/tuplets.vekabc" > "$steps" 2>/dev/null
/usr/bin/python3 "$root/tools/pipeline/pipeline_svg.py" "$steps" "$root/docs/pipeline.svg"
echo "docs/pipeline.svg"
