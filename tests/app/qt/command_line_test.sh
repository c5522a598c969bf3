#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line: --help and --version answer on standard output
# without a display; Qt's own options reach Qt; "--" ends the options and the
# program takes no argument after it; anything else is a usage error (status
# 2) with or without a display; a platform plug-in that is not installed is
# said in one line (status 1) instead of Qt's abort.
# Usage: command_line_test.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
name=$(basename "$program")
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT

# Runs PROGRAM with ARGS under ENV, without a display unless ENV gives one;
# sets status, out and err.
run() {
  local env_words=$1
  shift
  # shellcheck disable=SC2086 # ENV is a list of assignments
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $env_words \
    timeout 20 "$program" "$@" 2>"$err_file")
  status=$?
  err=$(cat "$err_file")
}

# ENV (assignments, or -) | ARGS | STATUS | STANDARD OUTPUT (glob) | STANDARD ERROR (glob)
cases=(
  "-|--help|0|Usage: $name \[QT-OPTION]...*-v, --version*-style*-reverse*-platform*|"
  "-|-h|0|Usage: $name \[QT-OPTION]...*|"
  "-|--version|0|$name $version*GPL version 3 or later*|"
  "-|-v|0|$name $version*|"
  "-|-platform offscreen --help|0|Usage: *|"
  # "--" alone is fine: the program goes on to look for a display.
  "-|--|1||*no display*xvfb-run*"
  "-|-- --help|2||$name: unexpected argument '--help'*Try '$name --help'*"
  "-|-- -reverse|2||*unexpected argument '-reverse'*"
  "-|word|2||*unexpected argument 'word'*"
  "-|--bogus|2||$name: unknown option '--bogus'*Try '$name --help'*"
  "QT_QPA_PLATFORM=offscreen|--bogus|2||*unknown option '--bogus'*"
  "-|-platform offscreen -style Fusion -reverse --unknown-option|2||*'--unknown-option'*"
  "-|-style=Fusion -x|2||*unknown option '-x'*"
  "-|-platform|2||*missing value after '-platform'*"
  "-|-platform no-such-platform|1||$name: no Qt platform plug-in is named 'no-such-platform'*offscreen*"
  "-|-platform no-such-platform:opt=1 -reverse|1||*named 'no-such-platform'*"
  "QT_QPA_PLATFORM=no-such-platform|-reverse|1||*named 'no-such-platform'*"
  "-|-platform no-such-platform -platformpluginpath /nonexistent|1||*named 'no-such-platform'*"
)
for case in "${cases[@]}"; do
  IFS='|' read -r env_words args want_status want_out want_err <<<"$case"
  [ "$env_words" = - ] && env_words=
  read -ra words <<<"$args"
  run "$env_words" "${words[@]}"
  what="${env_words:+$env_words }$name $args"
  [ "$status" -eq "$want_status" ] || fail "$what: exit status $status, not $want_status: $err"
  # shellcheck disable=SC2053 # the table holds globs
  [[ $out == $want_out ]] || fail "$what: standard output: $out"
  if [ -z "$want_err" ]; then
    [ -z "$err" ] || fail "$what: wrote to standard error: $err"
  else
    # shellcheck disable=SC2053
    [[ $err == $want_err ]] || fail "$what: standard error: $err"
  fi
  # Not starting is said in one line, a usage error in two.
  lines=$(printf '%s\n' "$err" | wc -l)
  case $want_status in
    1) [ "$lines" -eq 1 ] || fail "$what: $lines lines on standard error" ;;
    2) [ "$lines" -eq 2 ] || fail "$what: $lines lines on standard error" ;;
  esac
done

# Standard output that cannot be written is an error, not a silent success.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >/dev/full 2>/dev/null
[ $? -eq 1 ] || fail "--help to a full disk did not fail"

# Qt's own options reach Qt: Qt names a style it does not have. The window
# opens (offscreen) and is ended by the timeout.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 5 "$program" -platform offscreen \
  -style no-such-style -reverse 2>&1)
status=$?
[ "$status" -eq 124 ] || fail "-style no-such-style: exit status $status: $out"
case $out in *"'no-such-style'"*) ;; *) fail "-style did not reach Qt: $out" ;; esac

[ "$failed" -eq 0 ] && echo "command line: ${#cases[@]} cases, the full disk and Qt's -style as expected"
exit "$failed"
