# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that run the real program: a virtual display of its
# own with a window manager, taken down when the test ends, and the program in
# it. Adds to `pids` what the cleanup ends.
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# start_x_session WIDTHxHEIGHT: sets DISPLAY.
start_x_session() {
  # A display number nobody uses.
  local display= n
  for n in $(seq 90 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=:$n; break; fi
  done
  [ -n "$display" ] || { echo "no free display number"; exit 1; }
  export DISPLAY=$display
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
}

# start_program PROGRAM: under the locale whose default code page is 936; waits
# for its window. Sets program_pid and window.
start_program() {
  LC_ALL=zh_CN.UTF-8 "$1" &
  program_pid=$!
  pids+=($program_pid)
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Frm_Zorvane$' | head -1)
  [ -n "$window" ] || { echo "the window did not appear"; exit 1; }
  sleep 0.5
}
