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
for option in --help -h; do
  expect "help $option" 0 "*" "" -- "$s2big5" $option
  grep -q '^Usage: s2big5 \[OPTION\]... \[FILE\]...' "$work/out" || fail "help $option: no usage line"
done
for option in --version -V; do
  expect "version $option" 0 "*" "" -- "$s2big5" $option
  grep -Eq '^s2big5 \(zorvane\) [0-9]' "$work/out" || fail "version $option: $(cat "$work/out")"
done

# Usage errors name the argument at fault, also where getopt has reordered
# the arguments or the option stands in a group.
expect "unknown option" 2 "" "^s2big5: unknown option: --frobnicate; try 's2big5 --help'$" -- "$s2big5" --frobnicate
expect "unknown encoding" 2 "" "unknown input encoding \(GBK or UTF-8\): LATIN1;" -- "$s2big5" -f LATIN1
expect "missing value" 2 "" "option needs a value: -o;" -- "$s2big5" -o
expect "missing value after a file" 2 "" "option needs a value: -o;" -- "$s2big5" a.gbk -o
expect "missing value, long" 2 "" "option needs a value: --output;" -- "$s2big5" a.gbk --output
expect "missing value in a group" 2 "" "option needs a value: -f;" -- "$s2big5" -qf
expect "unknown option in a group" 2 "" "unknown option: -x;" -- "$s2big5" -qx
expect "unknown option first in a group" 2 "" "unknown option: -x;" -- "$s2big5" --strict -xq
expect "value not taken" 2 "" "option takes no value: --quiet=1;" -- "$s2big5" a.gbk --quiet=1
expect "empty output name" 2 "" "the output file name is empty;" -- "$s2big5" -o ''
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
# Each replaced byte takes a column, stray continuation bytes too.
printf 'a\x80\x80b\xf0\x9f\x98\x80\n' > "$work/in"
expect "UTF-8 columns after stray bytes" 0 "*" \
  "replaced 2 bytes not valid UTF-8 \(first at line 1, column 2\), 1 character not in GBK \(first at line 1, column 5\)" \
  -- "$s2big5" -f UTF-8
printf 'a\xc0\xaf\xe7\xaeb\xf0\x9f\x98\x80\n' > "$work/in"
expect "UTF-8 columns after an overlong form and a cut sequence" 0 "*" \
  "replaced 4 bytes not valid UTF-8 \(first at line 1, column 2\), 1 character not in GBK \(first at line 1, column 7\)" \
  -- "$s2big5" -f UTF-8
# A byte order mark at the start is dropped, not reported; elsewhere it is text.
printf '\xef\xbb\xbf\xe7\xae\x80\n' > "$work/in"
expect "byte order mark" 0 e7b0a10a "" -- "$s2big5" -f UTF-8 -t UTF-8 --strict
printf '\xef\xbb\xbf' > "$work/in"
expect "byte order mark alone" 0 "" "" -- "$s2big5" -f UTF-8 -t UTF-8 --strict
printf '\xef\xbb\xbf\xef\xbb\xbfa\n' > "$work/in"
expect "second byte order mark" 1 "" "line 1, column 1: character not in GBK" -- "$s2big5" -f UTF-8 --strict

# A NUL byte is data.
printf 'a\0\xbc\xf2b' > "$work/in"
expect "NUL" 0 6100c2b262 "" -- "$s2big5"

# Replacements: reported, silenced, refused.
printf 'ab\n\xcd\n' > "$work/in"
expect "invalid GBK" 0 61620a3f0a "replaced 1 byte not valid GBK \(first at line 2, column 1\)" -- "$s2big5"
expect "quiet" 0 61620a3f0a "" -- "$s2big5" -q
expect "strict" 1 "*" "line 2, column 1: byte not valid GBK" -- "$s2big5" --strict

# A lead byte before an ASCII byte that cannot trail it is replaced alone and
# the ASCII byte kept; two bytes that are no character are replaced as one.
# rows: name, input (printf), output (hex), message
while IFS='|' read -r name input output message; do
  printf "$input" > "$work/in"
  expect "$name" 0 "$output" "$message" -- "$s2big5" -t UTF-8
done <<'ROWS'
lone lead before LF|abc\x81\nxyz\n|6162633f0a78797a0a|replaced 1 byte not valid GBK \(first at line 1, column 4\)$
lone lead before CR LF|abc\xb0\r\n|6162633f0d0a|replaced 1 byte not valid GBK \(first at line 1, column 4\)$
lone lead before a digit|abc\x810xyz|6162633f3078797a|replaced 1 byte not valid GBK \(first at line 1, column 4\)$
lone leads before LF and at the end|\xb0\n\xd6\xd0\x81|3f0ae4b8ad3f|replaced 2 bytes not valid GBK \(first at line 1, column 1\)$
lone lead, then a column|\x81 \xd6\xd0\xa8\xa6|3f20e4b8ad65|replaced 1 byte not valid GBK \(first at line 1, column 1\), 1 character not in Big5 \(first at line 1, column 4\)$
pair that is no character|a\x81\xffb|613f62|replaced 2 bytes not valid GBK \(first at line 1, column 2\)$
ROWS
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

# A finished line is written at once, whatever the writes before it: a writer
# that pauses after each write and waits for what is due to come out before
# its next. shows NAME waits, at most 20 s, for the output to be the
# conversion of everything in $work/due. (A pipe holds less than a piece of
# one line at a time: Pieces.ComeBeforeTheNextWrite covers that shape exactly.)
shows() {
  "$s2big5" -t UTF-8 < "$work/due" > "$work/expected"
  for _ in $(seq 400); do
    cmp -s "$work/streamed" "$work/expected" && return
    sleep 0.05
  done
  fail "streaming, $1: the output has not come"
}
mkfifo "$work/pipe"
"$s2big5" -t UTF-8 < "$work/pipe" > "$work/streamed" 2> "$work/err" &
filter=$!
exec 3> "$work/pipe"
: > "$work/due"
error='\xb4\xed\xce\xf3\xa3\xba' full='\xb4\xc5\xc5\xcc\xd2\xd1\xc2\xfa'  # no ASCII in either
printf "$error" >&3
sleep 0.5  # nothing is due yet: a pause in which the filter reads what it has
printf "$full\n" >&3
printf "$error$full\n" >> "$work/due"
shows "a line completed after a write without ASCII"
printf "disk: $error" >&3
printf 'disk: ' >> "$work/due"
shows "a part of a line, up to its last ASCII"
printf "\n" >&3
head -c $((3 << 19)) /dev/zero | tr '\0' x > "$work/long"  # 1.5 MiB: more than a piece
cat "$work/long" >&3
printf "$error" >&3
printf "$error\n" >> "$work/due"
cat "$work/long" >> "$work/due"
shows "more than a piece of one line, paused"
printf "$full\n" >&3
exec 3>&-
wait "$filter" || fail "streaming: exit $? ($(cat "$work/err"))"
printf "$error$full\n" >> "$work/due"
shows "the end"

# One Ctrl+D at a terminal ends a partial line; the next ends the input.
python3 - "$s2big5" <<'PY' || fail "terminal: Ctrl+D within a line"
import os, pty, select, sys, time
pid, terminal = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], [sys.argv[1], "-f", "UTF-8", "-t", "UTF-8"])
def wait_for(wanted):
    seen, deadline = b"", time.monotonic() + 20
    while wanted not in seen and time.monotonic() < deadline:
        if select.select([terminal], [], [], 0.1)[0]:
            seen += os.read(terminal, 4096)
    return wanted in seen
os.write(terminal, b"\xe7\xae\x80\xe4\xbd\x93\x04")  # Simplified, no line end, Ctrl+D
shown = wait_for(b"\xe7\xb0\xa1\xe9\xab\x94")  # Traditional
os.write(terminal, b"\x04")
for _ in range(200):
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        break
    time.sleep(0.1)
else:
    os.kill(pid, 9)
    sys.exit("the second Ctrl+D did not end the input")
sys.exit(0 if shown and os.waitstatus_to_exitcode(status) == 0 else 1)
PY

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all command tests passed"
