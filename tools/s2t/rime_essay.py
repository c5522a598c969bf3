# SPDX-License-Identifier: GPL-3.0-or-later
"""Reader of rime-essay's word list (/usr/share/rime-data/essay.txt): one word a
line, a TAB, and how often the word was seen. The words are written in
OpenCC's Traditional spelling."""


def read_essay(path):
    """Returns {word: count}; a word listed twice keeps the sum of its counts."""
    counts = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 2 or not fields[0] or not fields[1].isdigit():
                raise ValueError(f"{path}:{number}: expected word<TAB>count")
            counts[fields[0]] = counts.get(fields[0], 0) + int(fields[1])
    return counts
