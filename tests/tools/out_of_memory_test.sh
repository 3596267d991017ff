#!/usr/bin/env bash
# A tool whose document does not fit in the memory it may use stops with one line that says so and a
# non-zero exit instead of being killed. The address space is capped well above what a small document
# needs and far below what the large one made here needs.
#   out_of_memory_test.sh VEKABC-EXPORT SMALL.vekabc WORKDIR
set -uo pipefail
tool=$1 small=$2 work=$3
cap_kib=600000
mkdir -p "$work"
large=$work/large.vekabc
{
  printf '// VEK-ABC File\n.Voice\n'
  awk 'BEGIN { for (i = 0; i < 200000; ++i) print "1 2 3 4 | 5 6 7 1g | 2 3 4 5 | 6 7 1 2 | $" }'
  printf '.Words\n.Attachments\n.Page\n'
} >"$large"

run() { (ulimit -v $cap_kib && "$tool" "$1" mid "$work/out.mid" 2>&1 >/dev/null); }

if ! out=$(run "$small"); then
  echo "FAIL: the small document does not export under the cap: $out"
  exit 1
fi
out=$(run "$large")
rc=$?
want="vekabc-export: out of memory: $large is too large to export"
if [ $rc -ne 1 ] || [ "$(printf '%s\n' "$out" | grep -v '^QStandardPaths:')" != "$want" ]; then
  echo "FAIL: exit $rc, stderr: $out"
  exit 1
fi
echo "ok"
