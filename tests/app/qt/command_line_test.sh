#!/usr/bin/env bash
# The program's command line: --help and --version answer on standard output
# without a display; Qt's own options reach Qt; anything else is refused.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs PROGRAM ARGS...; sets status, out and err.
run() {
  out=$("${no_display[@]}" timeout 20 "$program" "$@" 2>/tmp/command_line_test.$$)
  status=$?
  err=$(cat /tmp/command_line_test.$$)
  rm -f /tmp/command_line_test.$$
}

for option in --help -h; do
  run "$option"
  [ "$status" -eq 0 ] || fail "$option: exit status $status"
  [ -z "$err" ] || fail "$option wrote to standard error: $err"
  case $out in "Usage: $(basename "$program") [QT-OPTION]..."*) ;; *) fail "$option: $out" ;; esac
  case $out in *-style*-reverse*-platform*) ;; *) fail "$option names no Qt option" ;; esac
done

run --version
[ "$status" -eq 0 ] || fail "--version: exit status $status"
[ "$(printf '%s\n' "$out" | head -1)" = "$(basename "$program") $version" ] ||
  fail "--version: $out"
case $out in *"GPL version 3 or later"*) ;; *) fail "--version names no licence" ;; esac

# Standard output that cannot be written is an error, not a silent success.
"${no_display[@]}" "$program" --help >/dev/full 2>/dev/null
[ $? -eq 1 ] || fail "--help to a full disk did not fail"

# Qt's own options reach Qt: a platform named on the command line is tried
# without a display, and Qt's error names it.
run -platform no-such-platform
[ "$status" -ne 0 ] || fail "-platform no-such-platform: exit status 0"
case $err in *no-such-platform*) ;; *) fail "-platform did not reach Qt: $err" ;; esac
run -platform offscreen -style no-such-style --unknown-option
case $err in *no-such-style*) ;; *) fail "-style did not reach Qt: $err" ;; esac
# Qt takes its own options out: the first one left is the unknown one.
run -platform offscreen -style Fusion -reverse --unknown-option
[ "$status" -eq 2 ] || fail "--unknown-option: exit status $status"
case $err in *"'--unknown-option'"*--help*) ;; *) fail "--unknown-option: $err" ;; esac

[ "$failed" -eq 0 ] && echo "command line: help, version, Qt's options and unknown ones as expected"
exit "$failed"
