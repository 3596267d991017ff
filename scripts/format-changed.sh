#!/usr/bin/env bash
# Formats the C++ files changed against HEAD (and untracked ones) with clang-format.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
{ git diff --name-only HEAD; git ls-files --others --exclude-standard; } |
  grep -E '\.(h|cpp)$' | sort -u | while read -r f; do
    [ -f "$f" ] && clang-format -i "$f"
  done
