#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# s2big5 as a user runs it: options, files, exit codes, messages, NUL bytes,
# replacements, failures to read and write, output while the input is open.
# Usage: command_test.sh <s2big5>
set -uo pipefail
s2big5=$(realpath "$1")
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
expect "help to a full disk" 1 "" "^s2big5: cannot write standard output: No space left" -- sh -c "'$s2big5' --help > /dev/full"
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
for jobs in 0 -1 x 2x ''; do
  expect "jobs '$jobs'" 2 "" "^s2big5: the number of jobs is a whole number from 1: $jobs; try" -- "$s2big5" -j "$jobs"
done
expect "jobs, long" 0 "$big5" "" -- "$s2big5" --jobs=3

# On any number of threads, a text of several pieces gives the same output,
# the same report and the same place where --strict stops as on one.
for _ in $(seq 40000); do printf 'line \xcd\xb7\xb7\xa2 \xbc\xf2\xcc\xe5 0123456789 abcdefghijklmnopqrstuvwxyz\n'; done \
  > "$work/pieces.gbk"
printf 'late \xff \xd6\xd0\xa8\xa6\n' >> "$work/pieces.gbk"
cat "$work/pieces.gbk" "$work/pieces.gbk" > "$work/pieces2.gbk"
for mode in "" --strict "-t UTF-8"; do
  # shellcheck disable=SC2086
  "$s2big5" -j 1 $mode "$work/pieces2.gbk" > "$work/one.out" 2> "$work/one.err"
  one_rc=$?
  grep -q 'line 40001' "$work/one.err" || fail "threads $mode: $(cat "$work/one.err")"
  for jobs in 2 3 8 16 100; do
    # shellcheck disable=SC2086
    "$s2big5" -j "$jobs" $mode "$work/pieces2.gbk" > "$work/many.out" 2> "$work/many.err"
    [ $? -eq "$one_rc" ] || fail "threads $mode, -j $jobs: exit status"
    cmp -s "$work/one.out" "$work/many.out" || fail "threads $mode, -j $jobs: another output"
    cmp -s "$work/one.err" "$work/many.err" || fail "threads $mode, -j $jobs: $(cat "$work/many.err")"
  done
done
expect "missing file" 1 "$big5" "cannot open $work/none: No such file" -- "$s2big5" "$work/none" "$work/a.gbk"

# -o writes the file; it must not be an input.
expect "output file" 0 "" "" -- "$s2big5" "$work/a.gbk" -o "$work/a.big5"
[ "$(xxd -p "$work/a.big5" | tr -d '\n')" = "$big5" ] || fail "output file: wrong content"

# The filter never reads what it writes: an input that is the output (by
# device and inode, once opened: also where the output was just made or is
# empty) is refused before anything is written, and one that does not exist
# is reported before any output is made. Each row runs in a fresh directory
# holding a.gbk and big.gbk, under a time and a file size limit that stop one
# that would grow without end; after it, the row's check must hold there.
# rows: name | command | message | check
for _ in $(seq 5000); do printf 'line \xcd\xb7\xb7\xa2 0123456789 abcdefghijklmnopqrstuvwxyz\n'; done > "$work/big.gbk"
export s2big5
while IFS='|' read -r name command message check; do
  rm -rf "$work/same" && mkdir "$work/same" && cp "$work/a.gbk" "$work/big.gbk" "$work/same/"
  (cd "$work/same" && ulimit -f 20000 && timeout 20 bash -c "$command") > /dev/null 2> "$work/err"
  rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exit $rc, expected 1 ($(head -c 300 "$work/err"))"
  grep -Eq -- "$message" "$work/err" || fail "$name: message '$(head -c 300 "$work/err")' does not match '$message'"
  [ "$(wc -l < "$work/err")" -le 1 ] || fail "$name: more than one line on standard error"
  (cd "$work/same" && eval "$check") || fail "$name: after it, not $check ($(ls -la "$work/same" | tail -n +2 | tr '\n' ' '))"
done <<'ROWS'
output absent, named as a later input|"$s2big5" big.gbk y -o y|^s2big5: cannot open y: No such file|[ ! -e y ]
standard output named as an input|"$s2big5" big.gbk b > b|^s2big5: b: input file is output file \(standard output\)$|[ ! -s b ]
output absent, named after another input|"$s2big5" a.gbk x -o x|^s2big5: cannot open x: No such file|[ ! -e x ]
output named as an input|cp a.gbk x; "$s2big5" a.gbk x -o x|^s2big5: x: input file is output file \(x\)$|cmp -s x a.gbk
only input, the absent output|"$s2big5" x -o x|^s2big5: cannot open x: No such file|[ ! -e x ]
dangling link to the output|ln -s y link; "$s2big5" big.gbk link -o y|^s2big5: cannot open link: No such file|[ ! -e y ]
link to standard output|ln -s b link; "$s2big5" big.gbk link > b|^s2big5: link: input file is output file \(standard output\)$|[ ! -s b ]
standard input is the output|cp a.gbk x; "$s2big5" -o x < x|^s2big5: standard input: input file is output file \(x\)$|cmp -s x a.gbk
standard input is standard output|cp a.gbk x; "$s2big5" < x >> x|^s2big5: standard input: input file is output file \(standard output\)$|cmp -s x a.gbk
hard link of the output|cp a.gbk x; ln x h; "$s2big5" big.gbk h -o x|^s2big5: h: input file is output file \(x\)$|cmp -s x a.gbk
output through a link|cp a.gbk x; ln -s x l; "$s2big5" x -o l|^s2big5: x: input file is output file \(l\)$|cmp -s x a.gbk && [ -L l ]
ROWS

# -o replaces a regular file only when every input has converted: a failure
# leaves it as it was, and no temporary file beside it.
# rows: name | arguments (in $work/keep) | message
printf 'a\x81\n' > "$work/lone.gbk"
while IFS='|' read -r name arguments message; do
  rm -rf "$work/keep" && mkdir "$work/keep" && printf 'old\n' > "$work/keep/out" && chmod 640 "$work/keep/out"
  (cd "$work/keep" && eval "\"\$s2big5\" $arguments") > /dev/null 2> "$work/err"
  rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exit $rc, expected 1 ($(head -c 300 "$work/err"))"
  grep -Eq -- "$message" "$work/err" || fail "$name: message '$(head -c 300 "$work/err")' does not match '$message'"
  [ "$(cat "$work/keep/out")" = old ] || fail "$name: the old output is lost"
  [ "$(ls -A "$work/keep")" = out ] || fail "$name: left $(ls -A "$work/keep" | tr '\n' ' ')"
done <<ROWS
missing input|-o out nofile $work/a.gbk|^s2big5: cannot open nofile: No such file
missing input after one that converts|-o out $work/a.gbk nofile|^s2big5: cannot open nofile: No such file
directory input|-o out $work/a.gbk .|^s2big5: cannot read \.: Is a directory$
read error in a later input|-o out $work/a.gbk /proc/self/mem|^s2big5: cannot read /proc/self/mem: Input/output error$
--strict failure in a later input|--strict -o out $work/a.gbk $work/lone.gbk|lone.gbk: line 1, column 2: byte not valid GBK$
input is the output|-o out $work/a.gbk out|^s2big5: out: input file is output file \(out\)$
output in a file, not a directory|-o out/x $work/a.gbk|^s2big5: cannot open out/x: Not a directory$
ROWS

# On success the file is replaced, with its permissions; a new one gets those
# the umask leaves; a link to it stays a link.
rm -rf "$work/keep" && mkdir "$work/keep" && printf 'old\n' > "$work/keep/out" && chmod 640 "$work/keep/out"
ln -s out "$work/keep/link"
"$s2big5" -o "$work/keep/link" "$work/a.gbk" || fail "replace: exit $?"
[ "$(xxd -p "$work/keep/out" | tr -d '\n')" = "$big5" ] || fail "replace: wrong content"
[ "$(stat -c %a "$work/keep/out")" = 640 ] || fail "replace: mode $(stat -c %a "$work/keep/out")"
[ -L "$work/keep/link" ] || fail "replace: the link was replaced"
(umask 077 && "$s2big5" -o "$work/keep/new" "$work/a.gbk") || fail "new file: exit $?"
[ "$(stat -c %a "$work/keep/new")" = 600 ] || fail "new file: mode $(stat -c %a "$work/keep/new")"
[ "$(ls -A "$work/keep" | tr '\n' ' ')" = "link new out " ] || fail "replace: left $(ls -A "$work/keep")"

# A FIFO or a device named by -o is written as it comes, as standard output is.
mkfifo "$work/keep/fifo" "$work/keep/in"
head -n 1 "$work/keep/fifo" > "$work/keep/got" &
reader=$!
timeout 20 "$s2big5" -o "$work/keep/fifo" < "$work/keep/in" &
filter=$!
exec 4> "$work/keep/in"
printf 'line one\n' >&4
wait "$reader"
exec 4>&-
wait "$filter" 2> /dev/null
[ "$(cat "$work/keep/got")" = "line one" ] || fail "-o FIFO: got '$(cat "$work/keep/got")' before the input ended"
expect "-o /dev/null" 0 "" "" -- "$s2big5" "$work/a.gbk" -o /dev/null
expect "-o /dev/stdout, a pipe" 0 "$big5" "" -- sh -c "'$s2big5' '$work/a.gbk' -o /dev/stdout | cat"
expect "-o /dev/stdout, a file" 0 "$big5" "" -- "$s2big5" "$work/a.gbk" -o /dev/stdout

# Ending the filter with a signal while it writes leaves the old file and no
# temporary file. (The wrapper undoes the shell's ignoring SIGINT in a job.)
for signal in INT TERM HUP; do
  rm -rf "$work/keep" && mkdir "$work/keep" && printf 'old\n' > "$work/keep/out" && mkfifo "$work/keep/in"
  python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    signal.signal(s, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$s2big5" -o "$work/keep/out" "$work/keep/in" &
  filter=$!
  exec 4> "$work/keep/in"
  printf 'abc\n' >&4
  for _ in $(seq 400); do
    [ -n "$(find "$work/keep" -name '.s2big5-*' -size +0)" ] && break
    sleep 0.05
  done
  [ -n "$(find "$work/keep" -name '.s2big5-*' -size +0)" ] || fail "SIG$signal: no temporary file written"
  kill -s "$signal" "$filter"
  wait "$filter" 2> /dev/null
  rc=$?
  exec 4>&-
  [ "$rc" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal: exit $rc"
  [ "$(cat "$work/keep/out")" = old ] || fail "SIG$signal: the old output is lost"
  [ "$(ls -A "$work/keep" | tr '\n' ' ')" = "in out " ] || fail "SIG$signal: left $(ls -A "$work/keep")"
done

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
