#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# s2big5 under address-space limits from ample down to too little to start,
# from GBK and from UTF-8, to Big5 and to UTF-8: each run converts correctly
# (exit 0) or says in one line that memory ran out (naming the input where it
# was being converted) and exits 1; never exit 0 with a wrong or empty output,
# never a crash, never another reason. The output goes to a file named by -o,
# which a run that fails leaves as it was, with no temporary file beside it.
# Both outcomes must be seen, so that the limits reach the conversion.
# Usage: memory_limit_test.sh <s2big5>   (not under ASan, which needs the address space)
set -uo pipefail
s2big5=$1
# Release programs made elsewhere may stand in for the build's own
# (cmake/release_programs.cmake).
[ -z "${ZORVANE_RELEASE_PROGRAMS:-}" ] || s2big5=$ZORVANE_RELEASE_PROGRAMS/s2big5
if [ ! -x "$s2big5" ]; then
  # A build made with ZORVANE_RELEASE_PROGRAMS set made no release build beside it.
  echo "no release program at $s2big5: build again (cmake --build --preset ci) or name one with ZORVANE_RELEASE_PROGRAMS"
  exit 1
fi
echo "under test: $s2big5"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf '\xbc\xf2\xcc\xe5\xd7\xaa\xb7\xb1\xcc\xe5\r\n' > "$work/short.gbk"
# Two megabytes: more than one piece.
for _ in $(seq 27000); do printf 'line \xcd\xb7\xb7\xa2 \xbc\xf2\xcc\xe5 0123456789 abcdefghijklmnopqrstuvwxyz\n'; done \
  > "$work/long.gbk"
for input in short long; do
  iconv -f GBK -t UTF-8 < "$work/$input.gbk" > "$work/$input.utf8" || { echo "FAIL: iconv"; exit 1; }
done
mkdir "$work/out"

# rows: the input's encoding, the output's
while read -r from to; do
  for input in short long; do
    source="$work/$input.$([ "$from" = GBK ] && echo gbk || echo utf8)"
    "$s2big5" -q -f "$from" -t "$to" < "$source" > "$work/expected" ||
      { fail "$input, $from to $to, without a limit"; continue; }
    converted=0 refused=0 named=0
    # Quarter mebibytes, 64 MiB down to 1, in halves down to 40 MiB (all of
    # which convert).
    for mib4 in $(seq 256 -2 162) $(seq 160 -1 4); do
      printf 'old\n' > "$work/out/kept"
      prlimit --as=$((mib4 * 262144)) "$s2big5" -q -f "$from" -t "$to" -o "$work/out/kept" "$source" \
        > /dev/null 2> "$work/err"
      rc=$?
      limit="$input, $from to $to, at $((mib4 / 4)).$((mib4 % 4 * 25)) MiB"
      if [ "$rc" -eq 0 ]; then
        cmp -s "$work/out/kept" "$work/expected" || fail "$limit: exit 0 with a wrong output"
        converted=$((converted + 1))
      elif [ "$rc" -eq 127 ] && grep -q 'error while loading shared libraries' "$work/err"; then
        break  # too little to start the program at all
      elif [ "$rc" -eq 1 ] && grep -q '^s2big5: .*out of memory$' "$work/err" && [ "$(wc -l < "$work/err")" -eq 1 ]; then
        [ "$(cat "$work/out/kept")" = old ] || fail "$limit: the old output is lost"
        refused=$((refused + 1))
        grep -qx "s2big5: $source: out of memory" "$work/err" && named=$((named + 1))
      else
        fail "$limit: exit $rc, $(head -c 200 "$work/err")"
      fi
      [ "$(ls -A "$work/out")" = kept ] || fail "$limit: left $(ls -A "$work/out" | tr '\n' ' ')"
      rm -f "$work"/out/.s2big5-*
    done
    echo "$input, $from to $to: $converted limits converted, $refused refused for lack of memory" \
      "($named naming the input; the others ran out before reading it)"
    [ "$converted" -gt 0 ] && [ "$refused" -gt 0 ] || fail "$input, $from to $to: both outcomes expected"
    [ "$named" -gt 0 ] || fail "$input, $from to $to: out of memory never named the input"
  done
done <<'ROWS'
GBK BIG5
UTF-8 BIG5
UTF-8 UTF-8
ROWS
[ "$failures" -eq 0 ] || exit 1
