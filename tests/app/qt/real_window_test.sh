#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under Xvfb with a window manager: paste the initial text
# into the input box, click the button, copy the output box back out, take a
# screenshot. Usage: real_window_test.sh PROGRAM SCREENSHOT.png
set -euo pipefail
program=$1
screenshot=$2
mkdir -p "$(dirname "$screenshot")"

# A sanitized build: leaks inside the system's D-Bus and font libraries are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
. "$(dirname "$0")/x_session.sh"
start_x_session 480x400

# The default code page follows the locale: 936 here.
start_program "$program"

size=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$size" = "343x270" ] || { echo "client area is $size, not 343x270"; exit 1; }

# The window manager draws no maximise box and offers neither maximising nor
# resizing: a fixed-size window cannot be maximised here, so a box would do
# nothing. Motif hints: flags, functions (0x10 maximise), decorations (0x40).
read -r _ _ _ functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS | tr -d ',')
if (( functions & 0x10 || decorations & 0x40 )); then
  echo "the window asks for a maximise box: $(xprop -id "$window" _MOTIF_WM_HINTS)"; exit 1
fi
actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS)
case $actions in
  *MAXIMIZE* | *ACTION_RESIZE*) echo "the window manager allows: $actions"; exit 1 ;;
esac
# Every size of the icon, so that the title bar takes the 16-pixel image.
icons=$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
[ "$icons" = "Icon (16 x 16) Icon (32 x 32) Icon (48 x 48) " ] || { echo "_NET_WM_ICON: $icons"; exit 1; }

click() {  # x y, relative to the client area
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
}

# Into the input box: select all, paste the preset line (U+7B80 U+4F53 U+8F6C U+7E41 U+4F53) and a line break.
printf '\xe7\xae\x80\xe4\xbd\x93\xe8\xbd\xac\xe7\xb9\x81\xe4\xbd\x93\n' |
  xclip -selection clipboard -loops 1
click 170 50
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 0.3
# Type into the output box: the click must replace it.
click 170 200
xdotool type --delay 20 'typed'
click 148 128  # the button
click 170 200
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
# Leave the output box unselected for the picture.
xdotool key --clearmodifiers ctrl+End
sleep 0.3
import -window root "$screenshot"
got=$(xclip -selection clipboard -o | od -An -tx1 | tr -s ' \n' ' ')
# U+864F U+7830 U+9523 U+7F89 U+7830 and a line break, in UTF-8.
want=' e8 99 8f e7 a0 b0 e9 94 a3 e7 be 89 e7 a0 b0 0a '
if [ "$got" != "$want" ]; then
  echo "output box holds:$got"
  echo "expected:        $want"
  exit 1
fi

# What the README tells users: the copied text saved in code page 936 is the
# Big5 file. Python's gb18030 encoder agrees with code page 936 here, also on
# the private-use characters that 936 gives Big5's punctuation; glibc's GBK
# has none of them.
to_936() { python3 -c 'import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode("utf-8").encode("gb18030"))'; }
# The preset line, a full-width comma, U+4F4F U+4F55 U+4F4D U+808C and a full stop, then a line break; the Traditional text without it.
input=$'\xe7\xae\x80\xe4\xbd\x93\xe8\xbd\xac\xe7\xb9\x81\xe4\xbd\x93\xef\xbc\x8c\xe4\xbd\x8f\xe4\xbd\x95\xe4\xbd\x8d\xe8\x82\x8c\xe3\x80\x82'
traditional=$'\xe7\xb0\xa1\xe9\xab\x94\xe8\xbd\x89\xe7\xb9\x81\xe9\xab\x94\xef\xbc\x8c\xe4\xbd\x8f\xe4\xbd\x95\xe4\xbd\x8d\xe8\x82\x8c\xe3\x80\x82'
printf '%s\n' "$input" | xclip -selection clipboard -loops 1
click 170 50
xdotool key --clearmodifiers ctrl+a ctrl+v
sleep 0.3
click 148 128
click 170 200
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
big5_read=$(xclip -selection clipboard -o | to_936 | iconv -f BIG5 -t UTF-8)
if [ "$big5_read" != "$traditional" ]; then
  echo "saved in code page 936 and read as Big5, the output is: $big5_read"
  exit 1
fi

# Closing the window ends the program, successfully.
# The window manager's Close (Alt+F4 in openbox) asks the window to close.
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$program_pid" 2>/dev/null; then echo "the program did not end"; exit 1; fi
wait "$program_pid" || { echo "the program ended with status $?"; exit 1; }
echo "real window: conversion read back, screenshot in $screenshot"
