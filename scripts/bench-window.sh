#!/usr/bin/env bash
# Key to page in the real window: starts Xvfb, opens the generated bench songs of 4, 40 and 60 pages in
# the program one after the other, and has bench/window-key-latency type digit/BackSpace pairs into the
# score view; prints one line per song: "PAGES pages (FILE): key->page p50 X ms p90 Y ms".
#
# Expects a build and builds nothing itself: vekarn, make-bench-song and window-key-latency in the build
# folder ($VEKARN_BUILD_DIR, else build/; e.g. VEKARN_BUILD_DIR=build-rel for a Release build):
#   ninja -C build vekarn make-bench-song window-key-latency
# Needs Xvfb and the X libraries with XTEST and DAMAGE (scripts/packages.txt).
#   PAGES="4 40" PAIRS=25 scripts/bench-window.sh
# MEMORY=1 also prints the program's resident memory once the song is open and after the keys and a pause
# of 4 s (when it has given back what it keeps for the next build): "PAGES pages: resident X MB open, Y MB
# after the keys".
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VEKARN_BUILD_DIR:-$root/build}
pages_list=${PAGES:-4 40 60}
pairs=${PAIRS:-25} # 50 keys a song
program=$build/vekarn
make_song=$build/bench/make-bench-song
client=$build/bench/window-key-latency/window-key-latency
for f in "$program" "$make_song" "$client"; do
  [[ -x $f ]] || { echo "bench-window: $f is missing; build it first" >&2; exit 1; }
done
# shellcheck source=bench-xvfb.sh
source "$root/scripts/bench-xvfb.sh"
bench_xvfb_start bench-window

# The score view in the main window's coordinates, as the window lays itself out at its first size on this
# screen with default options (menus, toolbars and tab above, the operation panel on the left, the status
# bar below); the click lands before the first note of the first line, where a digit inserts a note and
# BackSpace takes it away again.
view=436,182,814,540
click=665,531

# The resident memory in MB of the program started as PID (exec'd by the subshell, so the pid is its own).
bench_program_rss_mb() {
  awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status" 2>/dev/null || echo '?'
}

for pages in $pages_list; do
  dir=$work/program-$pages
  bench_program_folder "$dir" "$program" "$make_song" "$pages"
  (cd "$dir" && XDG_RUNTIME_DIR=$dir/runtime exec ./vekarn "$song") >"$dir/program.log" 2>&1 &
  program_pid=$!
  # The program says when its first page is drawn; the client starts typing after that.
  for _ in $(seq 600); do
    grep -q '^startup:' "$dir/program.log" 2>/dev/null && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  rss_open=''
  if [[ -n ${MEMORY:-} ]]; then sleep 1; rss_open=$(bench_program_rss_mb "$program_pid"); fi
  rc=0
  line=$("$client" --title "$song" --pairs "$pairs" --view "$view" --click "$click" --timeout 60 \
    2>"$dir/client.log") || rc=$?
  if [[ -n $line ]]; then echo "$pages pages ($song): $line"; fi
  if [[ -n ${MEMORY:-} ]]; then
    sleep 4
    echo "$pages pages: resident $rss_open MB open, $(bench_program_rss_mb "$program_pid") MB after the keys"
  fi
  if ((rc != 0)); then
    echo "bench-window: the client failed on $song (exit $rc)" >&2
    cat "$dir/client.log" "$dir/program.log" >&2
  fi
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=''
done
