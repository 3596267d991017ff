#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test twice: first in a clang build under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-fuzz/: the libraries, the fuzz targets with the
# replay of their seed corpus and regressions, and the whole suite with the programs it starts; no
# benchmarks), then the whole suite in the normal build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# Every include points down the layers before anything is built.
"$root/scripts/check-layers.sh"

# Sibling checkouts (CI clones, worktrees) share ccache hits.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fuzz_build=${VEKARN_FUZZ_BUILD_DIR:-$root/build-fuzz}
if [ ! -f "$fuzz_build/build.ninja" ]; then
  cmake -S "$root" -B "$fuzz_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DVEKARN_FUZZ=ON
fi
cmake --build "$fuzz_build" --target fuzz_all vekarn_tests_all --parallel "$(nproc)"
# Leaks inside third-party libraries are suppressed by name; any sanitizer report fails its test.
# ASan's tracking of dynamic TLS is off: the leak check at exit otherwise walks the thread-local blocks of
# image plugins that Qt has already unloaded and crashes there (a known sanitizer fault), failing tests that
# passed.
(cd "$fuzz_build" && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$root/tests/fuzz/lsan.supp \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

"$root/scripts/build.sh"
build=${VEKARN_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
