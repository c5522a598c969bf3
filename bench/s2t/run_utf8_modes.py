#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""s2big5's UTF-8 modes against its GBK mode, as whole processes on the same
text in one run: the prose of the Chinese manual pages in GBK, repeated to 20 MB
and to 200 MB, and the same text in UTF-8. Each s2big5 given (a second one: an
older build, say) converts it four ways, GBK or UTF-8 in, Big5 or UTF-8 out,
with each thread count asked for, the runs of all of them interleaved. Prints,
under the commit and the machine, each way's median wall time, its multiple of
GBK to Big5 by the same program with the same threads, and its peak memory
(/usr/bin/time %M). The output of a way must not depend on the input's
encoding, the thread count or the program (the run fails otherwise); the
timed runs write to /dev/null.

Usage: run_utf8_modes.py [--jobs LIST] [--runs N] <work dir> <s2big5> [<s2big5>...]
  --jobs LIST  comma-separated thread counts, or "default" (default: 1,default)
  --runs N     runs of each way on each text (default: 5)
"""
import argparse
import hashlib
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import corpus  # noqa: E402
from jobs_option import add_jobs_option  # noqa: E402
from run_context import run_context  # noqa: E402

SIZES = (20_000_000, 200_000_000)
WAYS = (("GBK", "BIG5"), ("UTF-8", "BIG5"), ("GBK", "UTF-8"), ("UTF-8", "UTF-8"))


def digest(path):
    with open(path, "rb") as f:
        return hashlib.file_digest(f, "sha256").hexdigest()


def run(command, source, target, report):
    """Wall time of one run, and its peak memory in KiB."""
    start = time.perf_counter()
    subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report] + command + ["-o", target, source],
                   check=True)
    elapsed = time.perf_counter() - start
    with open(report) as f:
        return elapsed, int(f.read().split()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    add_jobs_option(parser)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("work")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    jobs_list = args.jobs
    os.makedirs(args.work, exist_ok=True)
    base = corpus.prose(corpus.pages())
    print(run_context())
    for size in SIZES:
        sources = {}
        gbk = corpus.encoded(base, "gbk", size)
        for encoding, data in (("GBK", gbk), ("UTF-8", gbk.decode("gbk").encode("utf-8"))):
            sources[encoding] = os.path.join(args.work, f"utf8-modes-{size // 1_000_000}mb.{encoding}")
            with open(sources[encoding], "wb") as f:
                f.write(data)
        del gbk
        rows = [(program, jobs, way) for program in args.programs for jobs in jobs_list
                for way in WAYS]
        samples = {row: [] for row in rows}
        outputs = {}
        report = os.path.join(args.work, "utf8-modes.time")
        # One untimed round that checks the outputs (and reads the texts into
        # the page cache); the timed rounds write to /dev/null, as writing a
        # file would take much of the time of the faster ways.
        for checking in [True] + [False] * args.runs:
            for row in rows:
                program, jobs, (source_encoding, target_encoding) = row
                command = [program, "-q", "-f", source_encoding, "-t", target_encoding]
                if jobs != "default":
                    command += ["-j", jobs]
                target = os.path.join(args.work, "utf8-modes.out") if checking else os.devnull
                sample = run(command, sources[source_encoding], target, report)
                if not checking:
                    samples[row].append(sample)
                    continue
                seen = outputs.setdefault(target_encoding, digest(target))
                if digest(target) != seen:
                    sys.exit(f"{' '.join(command)}: the output differs from the first {target_encoding} one")
                os.remove(target)
        print(f"\n{size // 1_000_000} MB of GBK ({os.path.getsize(sources['UTF-8']) / 1e6:.0f} MB in UTF-8), "
              f"median of {args.runs} runs")
        print(f"{'program':40} {'-j':>7}  {'in':5} {'out':5} {'time':>8} {'x GBK':>6} {'peak':>9}")
        for program, jobs, way in rows:
            times = [t for t, _ in samples[(program, jobs, way)]]
            peak = max(m for _, m in samples[(program, jobs, way)])
            own = statistics.median(t for t, _ in samples[(program, jobs, WAYS[0])])
            elapsed = statistics.median(times)
            name = program if len(program) <= 40 else "..." + program[-37:]
            print(f"{name:40} {jobs:>7}  {way[0]:5} {way[1]:5} {elapsed:7.3f}s {elapsed / own:6.2f} "
                  f"{peak / 1024:6.1f} MiB")
        for path in sources.values():
            os.remove(path)


if __name__ == "__main__":
    main()
