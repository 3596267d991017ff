#!/usr/bin/env bash
# Fuzzes one libFuzzer target of tests/fuzz for SECONDS seconds:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# The targets come from a clang build with -DVEKARN_FUZZ=ON in build-fuzz/ (VEKARN_FUZZ_BUILD_DIR names
# another), configured and built here when missing. The working corpus grows in build-fuzz/corpus/TARGET,
# seeded from the target's seeds (score documents also as UTF-8, so the dictionary's tokens fit them) and
# its regressions. A finding is written to build-fuzz/findings/; copy it to tests/fuzz/regressions/TARGET/
# with a line in tests/fuzz/regressions/README.md once its fault is fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
build=${VEKARN_FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVEKARN_FUZZ=ON
fi
cmake --build "$build" --target "$target"
fuzz="$root/tests/fuzz"
corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"

seeds=()
case $target in
  fuzz_document)
    while IFS= read -r -d '' f; do seeds+=("$f"); done < <(find "$root/tests/fixtures" "$root/resources/demo" \
      -name '*.vekabc' -print0)
    for f in "${seeds[@]}"; do
      iconv -f UTF-16 -t UTF-8 "$f" > "$corpus/utf8-$(basename "$f")" 2>/dev/null || true
    done
    ;;
  *)
    [ -d "$fuzz/seeds/$target" ] && while IFS= read -r -d '' f; do seeds+=("$f"); done < <(find \
      "$fuzz/seeds/$target" -type f -print0)
    ;;
esac
[ -d "$fuzz/regressions/$target" ] && while IFS= read -r -d '' f; do seeds+=("$f"); done < <(find \
  "$fuzz/regressions/$target" -type f -print0)
for f in "${seeds[@]}"; do cp -f "$f" "$corpus/"; done

export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
export LSAN_OPTIONS=suppressions=$fuzz/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A unit that runs 10 s is a time-out: a fault like any crash.
exec "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict="$fuzz/vekabc.dict" -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus"
