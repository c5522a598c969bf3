#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader sees of the real program: a D-Bus session with the
# accessibility bus, a virtual display, and the AT-SPI view of the window
# (screen_reader_view.py), in the language of TRANSLATIONS.po (zh_TW).
# Usage: screen_reader_test.sh PROGRAM TRANSLATIONS.po
set -euo pipefail
unset WAYLAND_DISPLAY QT_QPA_PLATFORM DISPLAY
# A sanitized build: leaks inside the system's D-Bus and font libraries are not ours.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# Debian's Python, where python3-pyatspi is installed, whatever python3 is first on PATH.
exec dbus-run-session -- xvfb-run -a -s "-screen 0 480x400x24 -nolisten tcp" \
  /usr/bin/python3 "$(dirname "$0")/screen_reader_view.py" "$1" "$2"
