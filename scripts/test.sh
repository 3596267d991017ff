#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the fuzz targets' replay of their
# seed corpus and regressions in a clang sanitizer build (build-fuzz/, only the libraries and the targets;
# seconds of running), then the whole suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Every include points down the layers before anything is built.
"$root/scripts/check-layers.sh"

fuzz_build=${VEKARN_FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ ! -f "$fuzz_build/build.ninja" ]; then
  cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVEKARN_FUZZ=ON
fi
cmake --build "$fuzz_build" --target fuzz_all --parallel "$(nproc)"
(cd "$fuzz_build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)

"$root/scripts/build.sh"
build=${VEKARN_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
