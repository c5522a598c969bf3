#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""s2big5 against its peers as whole processes, on the same GBK text of 20 MB
and of 200 MB, in one run: s2big5 with one thread and with its default, a plain
encoding pass (`iconv -f GBK -t BIG5 -c`, which maps no character), `opencc -c
s2tw.json` and `uconv -x Hans-Hant` (each with iconv before, GBK -> UTF-8, and
after, UTF-8 -> BIG5 -c) and `cat`. Prints, under the commit and the machine,
a table of wall times, each run's time as a multiple of s2big5's default, every
process's peak memory (/usr/bin/time %M) and how many characters each result
lost in Big5; then the start-up of s2big5, iconv and cat on a 12-byte text
(as seen from here: each time holds the same cost of starting a process).

The short runs (s2big5, iconv, cat), which a busy machine upsets most, run
several times and count with their median. s2big5's -j column is passed as
`-j N` only when its --help mentions --jobs; without it every s2big5 row runs
the same command. Every s2big5 row must write the same bytes, and on the 20 MB
text the digest in expected_output.txt (the run fails otherwise).

Usage: run_bench.py [--jobs LIST] <s2big5> <work dir>
  --jobs LIST  s2big5's rows, comma-separated: a thread count or "default"
               (default: 1,default)
"""
import argparse
import codecs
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
REPEATS = {20_000_000: 5, 200_000_000: 3}
STARTUP_RUNS = 40
EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_output.txt")
# The 12-byte text: five Simplified characters and CR LF, in GBK.
STARTUP_TEXT = "\u7b80\u4f53\u8f6c\u7e41\u4f53\r\n".encode("gbk")


def make_text(path, size, base):
    """Natural Simplified text: the prose of the Chinese manual pages, in GBK,
    repeated to `size` bytes."""
    data = corpus.encoded(base, "gbk", size)
    with open(path, "wb") as f:
        f.write(data)
    return data


def timed(stages, source, target, work, name):
    """Runs a pipeline of stages, each under /usr/bin/time; returns the wall
    time of the whole and each stage's peak memory in KiB."""
    reports = [os.path.join(work, f"{name}.{i}.time") for i in range(len(stages))]
    commands = [["/usr/bin/time", "-f", "%M", "-o", report] + stage
                for stage, report in zip(stages, reports)]
    with open(source, "rb") as stdin, open(target, "wb") as stdout:
        start = time.perf_counter()
        processes = []
        previous = stdin
        for i, command in enumerate(commands):
            last = i == len(commands) - 1
            process = subprocess.Popen(command, stdin=previous,
                                       stdout=stdout if last else subprocess.PIPE,
                                       stderr=subprocess.DEVNULL)
            if previous is not stdin:
                previous.close()
            previous = process.stdout
            processes.append(process)
        codes = [p.wait() for p in processes]
        elapsed = time.perf_counter() - start
    if any(codes):
        sys.exit(f"{name}: exit codes {codes}")
    peaks = []
    for report in reports:
        with open(report) as f:
            peaks.append(int(f.read().split()[-1]))
    return elapsed, peaks


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.file_digest(f, "sha256").hexdigest()


def recorded_digests():
    expected = {}
    with open(EXPECTED) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                key, value = line.split()
                expected[key] = value
    return expected


def big5_characters(path):
    """Characters of a Big5 file, and how many of them are '?', read a block
    at a time."""
    decoder = codecs.getincrementaldecoder("cp950")(errors="replace")
    chars = questions = 0
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            text = decoder.decode(block)
            chars += len(text)
            questions += text.count("?")
    text = decoder.decode(b"", final=True)
    return chars + len(text), questions + text.count("?")


def s2big5_rows(s2big5, jobs_list):
    """(name, -j column, stages) for each s2big5 row, and whether -j is passed."""
    help_text = subprocess.run([s2big5, "--help"], capture_output=True, text=True).stdout
    has_jobs = "--jobs" in help_text
    rows = []
    for jobs in jobs_list:
        command = [s2big5]
        if jobs != "default" and has_jobs:
            command += ["-j", jobs]
        rows.append(("s2big5", jobs, [command]))
    return rows, has_jobs


def median_startup(command, path):
    samples = []
    for _ in range(STARTUP_RUNS):
        with open(path, "rb") as stdin:
            start = time.perf_counter()
            subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
            samples.append(time.perf_counter() - start)
    return statistics.median(samples)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    add_jobs_option(parser)
    parser.add_argument("s2big5")
    parser.add_argument("work")
    args = parser.parse_args()
    jobs_list = args.jobs
    os.makedirs(args.work, exist_ok=True)
    ours, has_jobs = s2big5_rows(args.s2big5, jobs_list)
    peers = [
        ("iconv -c", None, [["iconv", "-f", "GBK", "-t", "BIG5", "-c"]]),
        ("opencc s2tw", None, [["iconv", "-f", "GBK", "-t", "UTF-8"], ["opencc", "-c", "s2tw.json"],
                               ["iconv", "-f", "UTF-8", "-t", "BIG5", "-c"]]),
        ("uconv Hans-Hant", None, [["iconv", "-f", "GBK", "-t", "UTF-8"],
                                   ["uconv", "-x", "Hans-Hant"],
                                   ["iconv", "-f", "UTF-8", "-t", "BIG5", "-c"]]),
        ("cat", None, [["cat"]]),
    ]
    repeated = {"s2big5", "iconv -c", "cat"}
    expected = recorded_digests()
    base = corpus.prose(corpus.pages())

    tables = []
    for size in SIZES:
        source = os.path.join(args.work, f"bench-{size // 1_000_000}mb.gbk")
        data = make_text(source, size, base)
        source_chars = len(data.decode("gbk"))
        source_questions = data.count(b"?")
        del data
        # One untimed pass first, so that every run reads a text already in the page cache.
        with open(source, "rb") as stdin:
            subprocess.run(ours[-1][2][0], stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        results = []
        ours_digest = None
        for index, (name, jobs, stages) in enumerate(ours + peers):
            label = name.split()[0] + (f".j{jobs}" if jobs else "")
            target = os.path.join(args.work, f"{label}.out")
            repeat = REPEATS[size] if name in repeated else 1
            samples = [timed(stages, source, target, args.work, label) for _ in range(repeat)]
            elapsed = statistics.median(sample[0] for sample in samples)
            peaks = [max(sample[1][i] for sample in samples) for i in range(len(stages))]
            lost = None
            if name != "cat":
                chars, questions = big5_characters(target)
                lost = (source_chars - chars) + (questions - source_questions)
            if name == "s2big5":
                digest = sha256(target)
                if ours_digest is None:
                    ours_digest = digest
                elif digest != ours_digest:
                    sys.exit(f"s2big5 -j {jobs}: the output differs from the first s2big5 row's")
            results.append((name, jobs, stages, elapsed, [s[0] for s in samples], peaks, lost))
            os.remove(target)
        check = "not checked: no digest recorded for this text"
        if sha256(source) == expected.get("input"):
            if ours_digest != expected["output"]:
                sys.exit("s2big5: the output differs from the recorded one (expected_output.txt)")
            check = "same as recorded (expected_output.txt)"
        tables.append((size, source_chars, results, check))
        os.remove(source)

    startup = os.path.join(args.work, "startup.gbk")
    with open(startup, "wb") as f:
        f.write(STARTUP_TEXT)
    startups = [(" ".join([os.path.basename(command[0])] + command[1:]),
                 median_startup(command, startup))
                for command in (ours[-1][2][0], ["iconv", "-f", "GBK", "-t", "BIG5", "-c"],
                                ["cat"])]
    os.remove(startup)

    print(run_context())
    print(f"s2big5 --help {'mentions' if has_jobs else 'does not mention'} --jobs: "
          f"{'-j N is passed' if has_jobs else 'every s2big5 row runs the same command'}")
    for size, source_chars, results, check in tables:
        print(f"\n{size} bytes of GBK, {source_chars} characters (manpages-zh prose, repeated); "
              f"s2big5 output {check}, the same for every -j")
        default = next((r[3] for r in results if r[0] == "s2big5" and r[1] == "default"),
                       results[0][3])
        print(f"{'run':16} {'-j':>7} {'time s':>8} {'x s2big5':>9}  {'lost':>7}  peak memory (MiB)"
              "  [runs]")
        for name, jobs, stages, elapsed, runs, peaks, lost in results:
            memory = ", ".join(f"{os.path.basename(stage[0])} {peak / 1024:.1f}"
                               for stage, peak in zip(stages, peaks))
            runs_text = ", ".join(f"{t:.3f}" for t in runs) if len(runs) > 1 else ""
            print(f"{name:16} {jobs or '':>7} {elapsed:8.3f} {elapsed / default:9.2f}  "
                  f"{'-' if lost is None else lost:>7}  {memory}  [{runs_text}]")
    print(f"\nstart-up on a {len(STARTUP_TEXT)}-byte text, median of {STARTUP_RUNS} runs:")
    ours_startup = startups[0][1]
    for command, seconds in startups:
        print(f"  {command:32} {seconds * 1000:7.2f} ms  (s2big5 takes x{ours_startup / seconds:.2f})")


if __name__ == "__main__":
    main()
