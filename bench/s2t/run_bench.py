#!/usr/bin/env python3
"""s2big5 against `opencc -c s2tw.json` and `uconv -x Hans-Hant`, as whole
processes on the same 20 MB GBK text, in one run; the peers get iconv before
(GBK -> UTF-8) and after (UTF-8 -> BIG5, -c) them. Prints wall times, the
peers' time as a multiple of ours, every process's peak memory (/usr/bin/time
%M) and how many characters each result lost in Big5, with the commit and the
machine. s2big5, whose run is short enough for a busy machine to upset, runs
RUNS times and counts with its median; its output must match the digest in
expected_output.txt (it fails the run otherwise).

Usage: run_bench.py <s2big5> <work dir>
"""
import hashlib
import statistics
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import corpus  # noqa: E402
from run_context import run_context  # noqa: E402

SIZE = 20_000_000
RUNS = 5
EXPECTED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected_output.txt")


def make_text(path):
    """Natural Simplified text: the prose of the Chinese manual pages, in GBK,
    repeated to SIZE bytes."""
    data = corpus.encoded(corpus.prose(corpus.pages()), "gbk", SIZE)
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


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
                                       stdout=stdout if last else subprocess.PIPE)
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
        return hashlib.sha256(f.read()).hexdigest()


def check_output(source, target):
    """s2big5's output against the recorded digest; None when the text differs
    from the one the digest was recorded for."""
    expected = {}
    with open(EXPECTED) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                key, value = line.split()
                expected[key] = value
    if sha256(source) != expected["input"]:
        return None
    return sha256(target) == expected["output"]


def big5_characters(path):
    """Characters of a Big5 file, and how many of them are '?'."""
    text = open(path, "rb").read().decode("cp950", errors="replace")
    return len(text), text.count("?")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    s2big5, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    source = os.path.join(work, "bench-20mb.gbk")
    size = make_text(source)
    with open(source, "rb") as f:
        source_bytes = f.read()
    source_chars = len(source_bytes.decode("gbk"))
    source_questions = source_bytes.count(b"?")

    runs = [
        ("s2big5", [[s2big5]]),
        ("opencc s2tw", [["iconv", "-f", "GBK", "-t", "UTF-8"], ["opencc", "-c", "s2tw.json"],
                         ["iconv", "-f", "UTF-8", "-t", "BIG5", "-c"]]),
        ("uconv Hans-Hant", [["iconv", "-f", "GBK", "-t", "UTF-8"], ["uconv", "-x", "Hans-Hant"],
                             ["iconv", "-f", "UTF-8", "-t", "BIG5", "-c"]]),
    ]
    # One untimed pass first, so that every run reads a text already in the page cache.
    with open(source, "rb") as stdin:
        subprocess.run([s2big5], stdin=stdin, stdout=subprocess.DEVNULL, check=True)
    results = []
    ours_runs = []
    for name, stages in runs:
        target = os.path.join(work, name.split()[0] + ".big5")
        repeat = RUNS if name == "s2big5" else 1
        samples = [timed(stages, source, target, work, name.split()[0]) for _ in range(repeat)]
        elapsed = statistics.median(sample[0] for sample in samples)
        peaks = [max(sample[1][i] for sample in samples) for i in range(len(stages))]
        if name == "s2big5":
            ours_runs = [sample[0] for sample in samples]
            same = check_output(source, target)
            if same is False:
                sys.exit("s2big5: the output differs from the recorded one (expected_output.txt)")
            ours_check = ("same as recorded" if same else
                          "not checked: the text differs from the one recorded")
        chars, questions = big5_characters(target)
        results.append((name, stages, elapsed, peaks, chars, questions))

    print(run_context())
    print(f"input: {size} bytes of GBK, {source_chars} characters "
          f"(manpages-zh prose, repeated)")
    ours = results[0][2]
    print(f"s2big5 runs: {', '.join(f'{t:.3f}' for t in ours_runs)} s (median counts); "
          f"output {ours_check}")
    for name, stages, elapsed, peaks, chars, questions in results:
        memory = ", ".join(f"{stage[0]} {peak / 1024:.1f} MiB" for stage, peak in zip(stages, peaks))
        lost = (source_chars - chars) + (questions - source_questions)
        print(f"{name:16} {elapsed:7.3f} s  x{elapsed / ours:6.1f} of s2big5  "
              f"peak memory: {memory}  lost in Big5: {lost} characters")
    ours_peak = results[0][3][0] * 1024
    print(f"s2big5 peak memory / input size: {ours_peak / size:.2f}")


if __name__ == "__main__":
    main()
