#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the release build beside a sanitized build (release_programs.cmake):
#   build-release-programs.sh CMAKE GENERATOR SOURCE-DIR BINARY-DIR TARGET...
# Does nothing when ZORVANE_RELEASE_PROGRAMS names release programs made
# elsewhere, which the tests then run.
set -eu
if [ -n "${ZORVANE_RELEASE_PROGRAMS:-}" ]; then
  echo "release programs: those in $ZORVANE_RELEASE_PROGRAMS"
  exit 0
fi
cmake=$1 generator=$2 source=$3 binary=$4
shift 4
# Once configured, the build itself configures again when a CMakeLists.txt changes.
if [ ! -e "$binary/.configured" ]; then
  "$cmake" -G "$generator" -S "$source" -B "$binary" -DCMAKE_BUILD_TYPE=Release -DZORVANE_TESTS=OFF
  touch "$binary/.configured"
fi
exec "$cmake" --build "$binary" --target "$@"
