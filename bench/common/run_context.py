#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The line that opens every benchmark's report: the commit (and whether the
tree had uncommitted changes), the machine, its cores and its CPU."""
import os
import platform
import subprocess

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def run_context():
    def git(*args):
        return subprocess.run(["git", "-C", SOURCE_DIR, *args], capture_output=True,
                              text=True).stdout.strip()

    dirty = " (with uncommitted changes)" if git("status", "--porcelain") else ""
    with open("/proc/cpuinfo") as f:
        cpu = next((l.split(":", 1)[1].strip() for l in f if l.startswith("model name")),
                   "unknown")
    return (f"commit {git('rev-parse', '--short', 'HEAD')}{dirty}, {platform.node()}, "
            f"nproc {os.cpu_count()}, CPU {cpu}")


if __name__ == "__main__":
    print(run_context())
