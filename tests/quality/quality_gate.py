#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quality gate: s2big5's accuracy on the dev part of the Taiwan corpus (the
round trip of bench/quality/round_trip.py) may not fall more than TOLERANCE
points below the accuracy recorded in reached.txt, nor lose more characters in
Big5, nor change the length of a line. Raise the record when quality improves.

Usage: quality_gate.py <s2big5> <source dir> <reached.txt> [corpus dir]

Without the corpus it exits with SKIPPED (ctest's skip code), unless CI is
"true": CI always has the corpus, so there its absence is a failure.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "bench", "quality"))
from round_trip import as_gbk, convert, find_corpus, read_part, score  # noqa: E402

TOLERANCE = 0.01  # percentage points
SKIPPED = 77


def read_record(path):
    """reached.txt: lines "accuracy<TAB>percent" and "lost<TAB>count", # comments."""
    record = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                name, value = line.split()
                record[name] = float(value) if name == "accuracy" else int(value)
    if set(record) != {"accuracy", "lost"}:
        sys.exit(f"quality_gate: {path} must give accuracy and lost")
    return record


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    s2big5, source_dir, record_path = sys.argv[1:4]
    try:
        corpus = find_corpus(source_dir, sys.argv[4] if len(sys.argv) == 5 else "")
    except FileNotFoundError as e:
        if os.environ.get("CI") == "true":
            sys.exit(f"quality_gate: {e}")
        print(f"quality_gate: skipped: {e}; put the corpus's files in shared/corpora beside the "
              "checkout, or configure with -DZORVANE_CORPORA=DIR", flush=True)
        sys.exit(SKIPPED)
    record = read_record(record_path)
    simplified, original, _ = read_part(corpus, "dev")
    source = as_gbk(simplified).decode("gbk").split("\n")
    result = score(convert("ours", s2big5, simplified), original, source)
    floor = record["accuracy"] - TOLERANCE
    print(f"dev part of {corpus}: {result.errors} errors in {result.han} Han characters, "
          f"accuracy {result.accuracy():.4f}% (recorded {record['accuracy']:.4f}%, floor "
          f"{floor:.4f}%), lost in Big5 {result.lost} (recorded {record['lost']}), "
          f"lines of changed length {result.changed_lines}")
    print("top error pairs (ours -> original x count): " + ", ".join(
        f"{c}->{o} x{k}" for (c, o), k in result.pairs.most_common(20)))
    failures = []
    if result.accuracy() < floor:
        failures.append(f"accuracy {result.accuracy():.4f}% is below {floor:.4f}%")
    if result.lost > record["lost"]:
        failures.append(f"{result.lost} characters lost in Big5, recorded {record['lost']}")
    if result.changed_lines:
        failures.append(f"{result.changed_lines} lines changed length")
    if failures:
        sys.exit("quality_gate: " + "; ".join(failures))


if __name__ == "__main__":
    main()
