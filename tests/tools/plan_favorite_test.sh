#!/bin/bash
# A horizontal spacing preset planned on a document: True with one inserted part that writes the
# ".Options" lines; planned again on the text it gives, it has nothing left to do.
# Arguments: the vekabc-plan tool, the document, a folder for the outputs.
set -euo pipefail
PLAN=$1
DOC=$2
OUT=$3
mkdir -p "$OUT"
"$PLAN" "$DOC" Options_SetHorzSpacingFavorite 3 >"$OUT/first.txt"
head -1 "$OUT/first.txt" | grep -qx "Options_SetHorzSpacingFavorite: True" || {
    cat "$OUT/first.txt"
    exit 1
}
[ "$(grep -c '^  \[' "$OUT/first.txt")" = 1 ] || { echo "not one part"; cat "$OUT/first.txt"; exit 1; }
grep -q '^  \[[0-9]*,0\] "" -> ".*HorzSpacing' "$OUT/first.txt" || { echo "no inserted option lines"; exit 1; }
# The new text as a document again: UTF-16LE with its byte-order mark and CR line ends.
sed -n '/^new text:$/,$p' "$OUT/first.txt" | tail -n +2 | tr '\n' '\r' >"$OUT/new.utf8"
{
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE "$OUT/new.utf8"
} >"$OUT/new.vekabc"
"$PLAN" "$OUT/new.vekabc" Options_SetHorzSpacingFavorite 3 >"$OUT/second.txt"
head -1 "$OUT/second.txt" | grep -qx "Options_SetHorzSpacingFavorite: False" || {
    cat "$OUT/second.txt"
    exit 1
}
