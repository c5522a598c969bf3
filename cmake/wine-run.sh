#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows test program under Wine: wine-run.sh <prefix-dir> <program> [args...]
# With --prepare instead of a program it only makes the prefix.
# The 32-bit prefix is made once, under a lock since ctest runs tests in
# parallel. Without a display, each run gets its own virtual X server, so
# that windows and synthetic input of parallel tests never meet.
set -euo pipefail

prefix=$1
shift

export WINEPREFIX=$prefix
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

if [ ! -e "$prefix/.zorvane-ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [ ! -e "$prefix/.zorvane-ready" ]; then
      wine wineboot --init >/dev/null 2>&1
      # Without a window manager, windows that Wine leaves to one take seconds to close.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
      wineserver -w
      touch "$prefix/.zorvane-ready"
    fi
  ) 9>"$prefix.lock"
fi

if [ "${1:-}" = --prepare ]; then exit 0; fi

# Wine's server ends a few seconds after its last program; a program that
# starts just then loses its connection ("recvmsg: connection reset"). Under
# parallel tests that happens now and then: keep the server a while longer.
# The first program of a server starts Wine's services, which keep that
# program's standard output and error open until the server ends, so that
# ctest would wait for its test's output until then: a server started here
# gets its services from a program of its own, without those handles. Under
# the lock, so that no test's program comes first.
(
  flock 9
  status=0
  # The server and the services outlive the lock: they get no handle on it.
  wineserver -p30 >/dev/null 2>&1 9>&- || status=$?
  # 0: this call started the server; 2: one was running already.
  if [ "$status" -eq 0 ]; then wine cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true; fi
) 9>"$prefix.lock"

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s '-screen 0 1024x768x24 -nolisten tcp' wine "$@"
fi
exec wine "$@"
