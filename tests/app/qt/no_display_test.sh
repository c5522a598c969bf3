#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the program says so in one line naming xvfb-run and fails,
# instead of Qt's abort. Usage: no_display_test.sh PROGRAM
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
echo "$output"
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "exit status $status"; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "not one line"; exit 1; }
case $output in *xvfb-run*) ;; *) echo "does not name xvfb-run"; exit 1 ;; esac
# An unreachable display gets the same answer.
output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:239 "$1" 2>&1)
status=$?
[ "$status" -ne 0 ] && [ "$status" -lt 128 ] || { echo "unreachable display: exit status $status"; exit 1; }
case $output in *xvfb-run*) ;; *) echo "unreachable display: $output"; exit 1 ;; esac
