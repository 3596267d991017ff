# Sourced by the real-window benchmarks (bench-window.sh, bench-startup-window.sh): a scratch folder and an
# Xvfb display of their own, both gone when the script ends.
#   bench_xvfb_start NAME   sets work (the scratch folder) and DISPLAY; NAME prefixes the messages.
# The caller keeps the program it starts in program_pid, which the clean-up stops too.

xvfb_pid='' program_pid='' work=''
bench_xvfb_cleanup() {
  set +e
  for pid in $program_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  [[ -n $work ]] && rm -rf "$work"
}

bench_xvfb_start() {
  local name=$1
  command -v Xvfb >/dev/null || { echo "$name: Xvfb is missing (scripts/install-deps.sh)" >&2; exit 1; }
  work=$(mktemp -d "${TMPDIR:-/tmp}/vekarn-$name.XXXXXX")
  trap bench_xvfb_cleanup EXIT
  trap 'exit 130' INT TERM
  # A display of its own: Xvfb picks a free number and writes it to the pipe. No window manager: the
  # benchmarks give the main window the focus themselves. A desktop's X server outlives the programs started
  # on it; Xvfb with no other client resets whenever the last one leaves, and the next program to start then
  # waits on a server whose screen and memory are made anew (about 60 ms here): -noreset keeps one server, as
  # a desktop does. BENCH_XVFB_RESET=1 measures with the resets.
  local reset=-noreset
  [[ -n ${BENCH_XVFB_RESET:-} ]] && reset=''
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp $reset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
  [[ -s $work/display ]] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$work/display")
}

# bench_program_folder DIR PROGRAM MAKE_SONG PAGES: a program folder of its own at DIR, so the options, the
# log and the instance lock land there (an empty options file: not the first run; one of another size than
# the real one reads as the defaults), with the generated song of PAGES pages; sets song to its file name.
bench_program_folder() {
  local dir=$1 program=$2 make_song=$3 pages=$4
  mkdir -p "$dir/runtime"
  chmod 700 "$dir/runtime"
  ln "$program" "$dir/vekarn" 2>/dev/null || cp "$program" "$dir/vekarn"
  : >"$dir/VekOptions.cfg"
  song=bench-$pages-pages.vekabc
  QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$dir/runtime "$make_song" "$pages" "$dir/$song" >/dev/null
}
