#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under address-space limits found at run time. The input
# box gets a long text; then, for limits lowered step by step from where a
# click converts down to the memory the program already holds (and bisected
# where the click starts to fail), the limit is set on the running program,
# the button clicked, and the limit lifted again. Each click must either
# convert correctly or show "Out of memory." with the input box intact and
# the output box as it was; the program must still run and convert correctly
# once memory is back. Then, for each box and limit, a copy, a replacing paste
# and a paste of a text of about 10 MB: each must either do what it does
# without a limit or show "Out of memory." with both boxes and the clipboard
# as they were. Prints the tables of limits and outcomes.
# Usage: memory_limit_test.sh PROGRAM [LINES]
set -Eeuo pipefail
# A command that fails ends the test: say which, as the test's output is all
# that is left of a run that failed.
trap 'status=$?; echo "FAIL: line $LINENO: $BASH_COMMAND (exit status $status)"' ERR
program=$1
# Release programs made elsewhere may stand in for the build's own
# (cmake/release_programs.cmake).
[ -z "${ZORVANE_RELEASE_PROGRAMS:-}" ] || program=$ZORVANE_RELEASE_PROGRAMS/zorvane
if [ ! -x "$program" ]; then
  # A build made with ZORVANE_RELEASE_PROGRAMS set made no release build beside it.
  echo "no release program at $program: build again (cmake --build --preset ci) or name one with ZORVANE_RELEASE_PROGRAMS"
  exit 1
fi
echo "under test: $program"
lines=${2:-100000}
here=$(dirname "$0")
work=$(mktemp -d)
. "$here/x_session.sh"
trap 'cleanup; rm -rf "$work"' EXIT
start_x_session 480x400

# The preset line and what the output box shows for it, in UTF-8.
line_in=$'\xe7\xae\x80\xe4\xbd\x93\xe8\xbd\xac\xe7\xb9\x81\xe4\xbd\x93'
line_out=$'\xe8\x99\x8f\xe7\xa0\xb0\xe9\x94\xa3\xe7\xbe\x89\xe7\xa0\xb0'
repeat() { awk -v n="$lines" -v line="$1" 'BEGIN { for (i = 0; i < n; i++) print line }'; }
repeat "$line_in" >"$work/input"
repeat "$line_out" >"$work/expected"

start_program "$program"
pid=$program_pid

fail() { echo "FAIL: $*"; exit 1; }
alive() { kill -0 "$pid" 2>/dev/null || fail "the program ended ($1)"; }
# Sets `waits` to the window thread's count of waits when it waits in poll (7)
# or ppoll (271), or to nothing when it does anything else.
read_waits() {
  local call line
  waits=
  read -r call _ <"/proc/$pid/task/$pid/syscall" 2>/dev/null || return 0
  case $call in 7 | 271) ;; *) return 0 ;; esac
  while read -r line; do
    case $line in voluntary_ctxt_switches:*) waits=${line##*[[:space:]]} ;; esac
  done <"/proc/$pid/task/$pid/status"
}
# The program has done all it was asked once its window thread has waited in
# poll for a tenth of a second without waking. xdotool ends with a round trip
# to the X server, so what it sent is on its way to the program by then.
idle() {
  local before=
  sleep 0.02
  for _ in $(seq 600); do
    alive "$1"
    read_waits
    [ -n "$waits" ] && [ "$waits" = "$before" ] && return 0
    before=$waits
    sleep 0.1
  done
  fail "the program did not come back ($1)"
}
click() {  # x y, relative to the client area
  # xdotool waits 0.1 s after a click unless told not to; idle waits as long as needed.
  xdotool mousemove --window "$window" "$1" "$2" click --delay 0 1
  idle "click at $1 $2"
}
# The clipboard after Ctrl+C in the window that has the focus.
copied() {
  xdotool key --clearmodifiers ctrl+c
  idle "copying"
  xclip -selection clipboard -o 2>/dev/null || true
}
memo_to() {  # y file: the memo's whole text
  click 170 "$1"
  xdotool key --clearmodifiers ctrl+a
  copied >"$2"
}
box() { { xdotool search --onlyvisible --name '^zorvane$' 2>/dev/null || true; } | head -1; }
limit_headroom() {  # kilobytes above what the program holds now; "" lifts the limit
  if [ -z "$1" ]; then
    prlimit --pid "$pid" --as=unlimited:
  else
    local held
    held=$(awk '/^VmSize:/ {print $2}' "/proc/$pid/status")
    prlimit --pid "$pid" --as=$(((held + $1) * 1024)):
  fi
}

# The clipboard offered by another program until something else takes it.
offer() {
  xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.2
}
# The error box says "Out of memory." and Ctrl+C in it copies what a Windows
# message box copies; Enter closes it.
check_and_close_box() {  # box what
  local dashes=--------------------------- n=$'\n' text
  local layout="^$dashes${n}zorvane$n$dashes${n}Out of memory\\.$n$dashes$n[^$n]+   $n$dashes\$"
  xdotool windowactivate --sync "$1"
  text=$(copied)
  [[ $text =~ $layout ]] || fail "$2: the box copies: $text"
  xdotool key --clearmodifiers Return
  idle "closing the box"
  [ -z "$(box)" ] || fail "$2: the box did not close"
}

xclip -selection clipboard -loops 1 -i "$work/input"
click 170 50
xdotool key --clearmodifiers ctrl+a ctrl+v
idle "pasting"
memo_to 50 "$work/got"
cmp -s "$work/got" "$work/input" || fail "the input box does not hold the pasted text"

# One click at a limit: "converts" or "box"; everything else fails the test.
click_under() {  # headroom in kilobytes
  click 170 200
  xdotool key --clearmodifiers ctrl+a
  xdotool type 'old'
  idle "typing"
  limit_headroom "$1"
  xdotool mousemove --window "$window" 148 128 click --delay 0 1
  idle "the click at +$1 KiB"
  limit_headroom ""
  local outcome=converts b
  b=$(box)
  if [ -n "$b" ]; then
    outcome=box
    check_and_close_box "$b" "+$1 KiB"
    memo_to 200 "$work/got"
    [ "$(cat "$work/got")" = old ] || fail "+$1 KiB: after the box the output box holds $(head -c 60 "$work/got")"
  else
    memo_to 200 "$work/got"
    cmp -s "$work/got" "$work/expected" || fail "+$1 KiB: the output is wrong ($(wc -c <"$work/got") bytes)"
  fi
  memo_to 50 "$work/got"
  cmp -s "$work/got" "$work/input" || fail "+$1 KiB: the input box changed"
  # Memory is back: the same click converts.
  click 148 128
  memo_to 200 "$work/got"
  cmp -s "$work/got" "$work/expected" || fail "+$1 KiB: no correct conversion once memory is back"
  printf '| +%8d KiB | %-8s |\n' "$1" "$outcome"
  last_outcome=$outcome
}

echo "$lines lines ($(wc -c <"$work/input") bytes of UTF-8); the program holds $(awk '/^VmSize:/ {print $2}' "/proc/$pid/status") KiB"
echo "| limit above held | click    |"
converted_above=
failed_at=
for mib in 1024 256 128 64 32 16 8 4 1 0; do
  click_under $((mib * 1024))
  if [ "$last_outcome" = converts ]; then
    [ -z "$failed_at" ] && converted_above=$((mib * 1024))
  elif [ -z "$failed_at" ]; then
    failed_at=$((mib * 1024))
  fi
done
[ -n "$converted_above" ] || fail "no limit of the sweep let the click convert"
[ -n "$failed_at" ] || fail "no limit of the sweep made the click fail"
# Where the click starts to fail, between the last level that converted and the first that did not.
low=$failed_at high=$converted_above
for _ in 1 2 3 4; do
  mid=$(((low + high) / 2))
  click_under "$mid"
  if [ "$last_outcome" = converts ]; then high=$mid; else low=$mid; fi
done
echo "the click needs between +$low and +$high KiB"

# About 10 MB in 55,248 lines of 60 characters; X before, Y after an edit.
big() { awk -v line="$1" 'BEGIN { l = line; for (i = 1; i < 12; i++) l = l line; for (i = 0; i < 55248; i++) print l }'; }
big "$line_in" >"$work/x"
big "$line_out" >"$work/y"
printf 'on the clipboard before' >"$work/marker"
printf 'old' >"$work/old"
declare -A holds=([50]="$work/input" [200]="$work/expected")
set_memo() {  # y file: the memo's text, with no limit
  offer "$2"
  click 170 "$1"
  xdotool key --clearmodifiers ctrl+a ctrl+v
  idle "setting the memo at y $1"
  holds[$1]=$2
}
check_memo() {  # y what
  memo_to "$1" "$work/got"
  cmp -s "$work/got" "${holds[$1]}" || fail "$2: the memo at y $1 holds $(wc -c <"$work/got") bytes, not ${holds[$1]}"
}
# One edit in the memo at y under a limit: "done" or "box"; the memo then holds
# `after` or, after the box, what it held.
edit_under() {  # y headroom-KiB keys after what
  local y=$1 before=${holds[$1]} b
  click 170 "$y"
  limit_headroom "$2"
  xdotool key --clearmodifiers $3
  idle "$5"
  limit_headroom ""
  b=$(box)
  if [ -n "$b" ]; then
    outcome=box
    [ "$5" != copy ] || [ "$(xclip -selection clipboard -o)" = "$(cat "$work/marker")" ] ||
      fail "$5 at +$2 KiB: the clipboard changed with the box"
    check_and_close_box "$b" "$5 at +$2 KiB"
  else
    outcome=done
    [ "$5" != copy ] || xclip -selection clipboard -o | cmp -s - "$before" ||
      fail "$5 at +$2 KiB: the clipboard does not hold the memo's text"
    holds[$y]=$4
  fi
  check_memo "$y" "$5 at +$2 KiB"
  seen["$5 $outcome"]=1
}
declare -A seen=()
echo "| limit above held | memo | copy | replace | paste |"
for mib in 256 64 16 0; do
  for y in 50 200; do
    set_memo "$y" "$work/x"
    offer "$work/marker"
    edit_under "$y" $((mib * 1024)) "ctrl+a ctrl+c" "${holds[$y]}" copy
    copy=$outcome
    offer "$work/y"
    edit_under "$y" $((mib * 1024)) "ctrl+a ctrl+v" "$work/y" replace
    replace=$outcome
    click 170 "$y"
    xdotool key --clearmodifiers ctrl+a
    xdotool type old
    idle "typing"
    holds[$y]=$work/old
    edit_under "$y" $((mib * 1024)) "ctrl+a ctrl+v" "$work/y" paste
    printf '| +%5d MiB | %4s | %-4s | %-7s | %-5s |\n' "$mib" "$([ "$y" = 50 ] && echo in || echo out)" "$copy" "$replace" "$outcome"
  done
  check_memo 50 "after +$mib MiB"
  check_memo 200 "after +$mib MiB"
done
for edit in copy replace paste; do
  [ -n "${seen["$edit done"]:-}" ] || fail "no limit of the sweep let the $edit through"
  [ -n "${seen["$edit box"]:-}" ] || fail "no limit of the sweep made the $edit fail"
done
# Memory is back: a paste and a click still work.
set_memo 50 "$work/input"
click 148 128
holds[200]=$work/expected
check_memo 200 "the click after the edits"
alive "the end"
echo "memory limits: every click and edit worked or showed the box, and the program went on"
