#!/usr/bin/env bash
# s2big5 under address-space limits from ample down to too little to start:
# each run converts correctly (exit 0) or says so in one line and exits 1;
# never exit 0 with a wrong or empty output, never a crash. Both outcomes
# must be seen, so that the limits reach the conversion.
# Usage: memory_limit_test.sh <s2big5>   (not under ASan, which needs the address space)
set -uo pipefail
s2big5=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

printf '\xbc\xf2\xcc\xe5\xd7\xaa\xb7\xb1\xcc\xe5\r\n' > "$work/short"
# Three megabytes: more than one piece.
for _ in $(seq 40000); do printf 'line \xcd\xb7\xb7\xa2 \xbc\xf2\xcc\xe5 0123456789 abcdefghijklmnopqrstuvwxyz\n'; done \
  > "$work/long"

for input in short long; do
  "$s2big5" -q < "$work/$input" > "$work/expected" || { echo "FAIL: $input without a limit"; exit 1; }
  converted=0 refused=0
  for mib4 in $(seq 256 -1 4); do  # quarter mebibytes, 64 MiB down to 1
    prlimit --as=$((mib4 * 262144)) "$s2big5" -q < "$work/$input" > "$work/out" 2> "$work/err"
    rc=$?
    limit="$input at $((mib4 / 4)).$((mib4 % 4 * 25)) MiB"
    if [ "$rc" -eq 0 ]; then
      cmp -s "$work/out" "$work/expected" || { echo "FAIL: $limit: exit 0 with a wrong output"; failures=$((failures + 1)); }
      converted=$((converted + 1))
    elif [ "$rc" -eq 127 ] && grep -q 'error while loading shared libraries' "$work/err"; then
      break  # too little to start the program at all
    elif [ "$rc" -eq 1 ] && grep -q '^s2big5: .*out of memory$' "$work/err" && [ "$(wc -l < "$work/err")" -eq 1 ]; then
      refused=$((refused + 1))
    else
      echo "FAIL: $limit: exit $rc, $(head -c 200 "$work/err")"
      failures=$((failures + 1))
    fi
  done
  echo "$input: $converted limits converted, $refused refused for lack of memory"
  [ "$converted" -gt 0 ] && [ "$refused" -gt 0 ] || { echo "FAIL: $input: both outcomes expected"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
