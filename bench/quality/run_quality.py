#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Conversion quality of s2big5 against its peers, side by side in one run, on
human-written Taiwan text (round_trip.py says how it is measured): the dev
part, the train part (which the tables were tuned on), and each part split in
two halves by package. Prints, for each converter, the Han characters compared,
the errors and the accuracy, the characters lost in Big5 and the lines whose
length changed; then the most frequent error pairs; with the commit and the
machine.

Usage: run_quality.py <s2big5> <source dir> [corpus dir]
  (the corpus is looked for beside the source dir when none is given)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from round_trip import (CONVERTERS, as_gbk, convert, find_corpus, package_half,  # noqa: E402
                        read_part, score)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "s2t"))
from least_cost_cut import read_tables  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
from run_context import run_context  # noqa: E402

PARTS = ("dev", "train")
SHOWN = 20


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    s2big5, source_dir = sys.argv[1:3]
    try:
        corpus = find_corpus(source_dir, sys.argv[3] if len(sys.argv) == 4 else "")
    except FileNotFoundError as e:
        sys.exit(f"run_quality: {e}")
    rows, pairs = [], {}
    prototype = read_tables(os.path.join(source_dir, "data", "s2t"))
    disagree = {}
    for part in PARTS:
        simplified, original, packages = read_part(corpus, part)
        source = as_gbk(simplified).decode("gbk").split("\n")
        outputs = {name: convert(name, s2big5, simplified) for name in CONVERTERS}
        halves = [package_half(p) for p in packages]
        disagree[part] = sum(prototype.convert(s).encode("cp950", errors="replace").decode("cp950")
                             != o for s, o in zip(source, outputs["ours"]))
        groups = [(part, None)] + [
            (f"{part}, package half {h} ({len({p for p, x in zip(packages, halves) if x == h})} "
             f"packages)", lambda i, h=h: halves[i] == h) for h in (0, 1)]
        for label, select in groups:
            scores = {n: score(outputs[n], original, source, select) for n in CONVERTERS}
            rows.append((label, scores))
            if select is None:
                pairs[part] = scores

    print(run_context())
    print(f"corpus {os.path.abspath(corpus)}; errors / accuracy over Han characters, "
          "lost = characters out as '?', changed = lines of changed length")
    width = max(len(label) for label, _ in rows)
    print(f"{'':{width}}  {'Han':>7}" + "".join(f"  {n:>28}" for n in CONVERTERS))
    for label, scores in rows:
        cells = []
        for n in CONVERTERS:
            s = scores[n]
            cells.append(f"{s.errors:5} {s.accuracy():7.3f}% l{s.lost:<3} c{s.changed_lines:<3}")
        print(f"{label:{width}}  {scores['ours'].han:7}" + "".join(f"  {c:>28}" for c in cells))
    for label, scores in rows:
        ours, peer = scores["ours"].errors, scores["opencc s2tw"].errors
        if peer:
            print(f"{label}: ours {ours} errors, opencc s2tw {peer}: "
                  f"{100.0 * (peer - ours) / peer:.1f}% fewer")
    for part in PARTS:
        print(f"{part}: the cut of tools/s2t/least_cost_cut.py differs from s2big5 on "
              f"{disagree[part]} lines")
    for part in PARTS:
        for n in CONVERTERS:
            count = SHOWN if n == "ours" else 10
            top = pairs[part][n].pairs.most_common(count)
            print(f"{part}, {n}, top error pairs (output -> original x count): "
                  + ", ".join(f"{c}->{o} x{k}" for (c, o), k in top))


if __name__ == "__main__":
    main()
