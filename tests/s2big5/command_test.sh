#!/usr/bin/env bash
# s2big5 as a user runs it: options, files, exit codes, messages, NUL bytes,
# replacements, failures to read and write, output while the input is open.
# Usage: command_test.sh <s2big5>
set -uo pipefail
s2big5=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect NAME EXPECTED-RC EXPECTED-STDOUT-HEX STDERR-PATTERN -- COMMAND...
# (stdin from $work/in; a pattern of "" means standard error must be empty)
expect() {
  local name=$1 rc=$2 out=$3 err=$4
  shift 5
  "$@" < "$work/in" > "$work/out" 2> "$work/err"
  local got=$?
  [ "$got" -eq "$rc" ] || fail "$name: exit $got, expected $rc ($(cat "$work/err"))"
  if [ "$out" != "*" ]; then
    [ "$(xxd -p "$work/out" | tr -d '\n')" = "$out" ] || fail "$name: output $(xxd -p "$work/out" | tr -d '\n')"
  fi
  if [ -z "$err" ]; then
    [ ! -s "$work/err" ] || fail "$name: unexpected message $(cat "$work/err")"
  else
    grep -Eq -- "$err" "$work/err" || fail "$name: message '$(cat "$work/err")' does not match '$err'"
    [ "$(wc -l < "$work/err")" -le 1 ] || fail "$name: more than one line on standard error"
  fi
}

# The window's initial text, GBK, and its conversion in Big5.
printf '\xbc\xf2\xcc\xe5\xd7\xaa\xb7\xb1\xcc\xe5\r\n' > "$work/in"
big5=c2b2c5e9c2e0c163c5e90d0a
cp "$work/in" "$work/a.gbk"
expect "standard input" 0 "$big5" "" -- "$s2big5"
expect "dash" 0 "$big5" "" -- "$s2big5" -
expect "two files" 0 "$big5$big5" "" -- "$s2big5" "$work/a.gbk" -
expect "help" 0 "*" "" -- "$s2big5" --help
grep -q '^Usage: s2big5 \[OPTION\]... \[FILE\]...' "$work/out" || fail "help: no usage line"
expect "version" 0 "*" "" -- "$s2big5" --version
grep -Eq '^s2big5 \(zorvane\) [0-9]' "$work/out" || fail "version: $(cat "$work/out")"
expect "unknown option" 2 "" "unknown option: --frobnicate; try 's2big5 --help'" -- "$s2big5" --frobnicate
expect "unknown encoding" 2 "" "unknown input encoding" -- "$s2big5" -f LATIN1
expect "missing value" 2 "" "needs a value" -- "$s2big5" -o
expect "missing file" 1 "$big5" "cannot open $work/none: No such file" -- "$s2big5" "$work/none" "$work/a.gbk"

# -o writes the file; it must not be an input.
expect "output file" 0 "" "" -- "$s2big5" "$work/a.gbk" -o "$work/a.big5"
[ "$(xxd -p "$work/a.big5" | tr -d '\n')" = "$big5" ] || fail "output file: wrong content"
expect "output is input" 1 "" "also an input" -- "$s2big5" "$work/a.gbk" -o "$work/a.gbk"
[ "$(xxd -p "$work/a.gbk" | tr -d '\n')" = bcf2cce5d7aab7b1cce50d0a ] || fail "output is input: input damaged"

# UTF-8 in and out.
printf '\xe7\xae\x80\xe4\xbd\x93\xe8\xbd\xac\xe7\xb9\x81\xe4\xbd\x93\n' > "$work/in"
expect "UTF-8 to Big5" 0 c2b2c5e9c2e0c163c5e90a "" -- "$s2big5" -f UTF-8
expect "UTF-8 to UTF-8" 0 e7b0a1e9ab94e8bd89e7b981e9ab940a "" -- "$s2big5" -f utf-8 -t UTF-8
printf 'a\xe7\xae\n\xf0\x9f\x98\x80\n' > "$work/in"
expect "UTF-8 replacements" 0 "*" \
  "replaced 2 bytes not valid UTF-8 \(first at line 1, column 2\), 1 character not in GBK \(first at line 2, column 1\)" \
  -- "$s2big5" -f UTF-8

# A NUL byte is data.
printf 'a\0\xbc\xf2b' > "$work/in"
expect "NUL" 0 6100c2b262 "" -- "$s2big5"

# Replacements: reported, silenced, refused.
printf 'ab\n\xcd\n' > "$work/in"  # a lead byte takes the LF as its trail
expect "invalid GBK" 0 61620a3f "replaced 2 bytes not valid GBK \(first at line 2, column 1\)" -- "$s2big5"
expect "quiet" 0 61620a3f "" -- "$s2big5" -q
expect "strict" 1 "*" "line 2, column 1: byte not valid GBK" -- "$s2big5" --strict
printf 'x\xa8\xa6\n' > "$work/in"  # a Latin letter with a tone mark: no Big5 form
expect "not in Big5" 0 "*" "replaced 1 character not in Big5 \(first at line 1, column 2\)" -- "$s2big5"

# Failures to write and read name the file.
printf 'abc\n' > "$work/in"
expect "full disk" 1 "*" "cannot write standard output: No space left" -- sh -c "'$s2big5' > /dev/full"
expect "full disk, -o" 1 "*" "cannot write /dev/full: No space left" -- "$s2big5" -o /dev/full
expect "directory" 1 "*" "cannot read $work: Is a directory" -- "$s2big5" "$work"

# A large regular file shows its progress where standard error is a terminal,
# and only there.
yes 'The quick brown fox 0123456789' | head -c $((64 << 20)) > "$work/large"
script -qc "'$s2big5' '$work/large' > /dev/null" /dev/null > "$work/terminal"
grep -q "s2big5: $work/large: *[0-9]*%" "$work/terminal" || fail "progress: none on a terminal"
printf '' > "$work/in"
expect "no progress without a terminal" 0 "*" "" -- "$s2big5" "$work/large"

# Output comes while the input is still open.
mkfifo "$work/fifo"
( printf 'line one\n'; sleep 30 ) > "$work/fifo" &
writer=$!
first=$(timeout 20 "$s2big5" < "$work/fifo" | head -n 1)
kill "$writer" 2> /dev/null
[ "$first" = "line one" ] || fail "streaming: got '$first' before the input ended"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all command tests passed"
