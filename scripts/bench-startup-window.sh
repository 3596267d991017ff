#!/usr/bin/env bash
# Start to first page in the real window: starts Xvfb, generates the 4-page bench song, starts the program
# on it RUNS times in a folder of its own (empty options file: not the first run) and reads the program's
# own line "startup: first page drawn after N ms" each time; prints
#   startup: median X ms over N launches (min A max B)
#
# Expects a build and builds nothing itself: vekarn and make-bench-song in the build folder
# ($VEKARN_BUILD_DIR, else build/):
#   ninja -C build vekarn make-bench-song
#   RUNS=20 PAGES=4 scripts/bench-startup-window.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
runs=${RUNS:-20}
pages=${PAGES:-4}
program=$build/vekarn
make_song=$build/bench/make-bench-song
for f in "$program" "$make_song"; do
  [[ -x $f ]] || { echo "bench-startup-window: $f is missing; build it first" >&2; exit 1; }
done
# shellcheck source=bench-xvfb.sh
source "$root/scripts/bench-xvfb.sh"
bench_xvfb_start bench-startup-window

dir=$work/program
bench_program_folder "$dir" "$program" "$make_song" "$pages"

times=()
for ((i = 0; i < runs; i++)); do
  (cd "$dir" && XDG_RUNTIME_DIR=$dir/runtime exec ./vekarn "$song") >"$dir/program.log" 2>&1 &
  program_pid=$!
  ms=''
  for _ in $(seq 600); do
    ms=$(sed -n 's/^startup: first page drawn after \([0-9]*\) ms.*/\1/p' "$dir/program.log" 2>/dev/null | head -n1)
    [[ -n $ms ]] && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.02
  done
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=''
  # The killed start leaves its running marker; the next start must not meet an abnormal-exit report.
  rm -f "$dir/VekLog.txt"
  if [[ -z $ms ]]; then
    echo "bench-startup-window: launch $((i + 1)) logged no start-up line" >&2
    cat "$dir/program.log" >&2
    exit 1
  fi
  [[ -n ${VERBOSE:-} ]] && echo "launch $((i + 1)): $ms ms" >&2
  times+=("$ms")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '
  { t[NR] = $1 }
  END {
    m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "startup: median %g ms over %d launches (min %d max %d)\n", m, n, t[1], t[NR]
  }'
