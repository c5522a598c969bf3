#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where s2big5 departs from OpenCC on natural text, it does so only by choices
someone reviewed, and it never does worse than OpenCC at keeping the text.

Takes every line of the Simplified Chinese manual pages of Debian's manpages-zh
(bench/common/corpus.py, the text the benchmarks read), keeps the characters
that code page 936 holds, and converts them twice: with s2big5, and with
`opencc -c s2tw.json`. Then:
  - no line changes length, and s2big5 loses no more characters in Big5 than
    OpenCC does (characters OpenCC gives outside Big5 count as lost);
  - character by character, wherever OpenCC's result is a character that code
    page 950 (Big5) holds, s2big5 gives the same one, or a difference that a
    reviewed list holds: a Taiwan-usage choice of data/s2t/taiwan_choices.txt
    (the same source character, OpenCC's and our character at the same place of
    a listed key), or a line of opencc_differences.txt.

Usage: opencc_agreement.py <s2big5> <data/codepages> <opencc_differences.txt>
                           <taiwan_choices.txt>
"""
import os
import subprocess
import sys
from collections import Counter

SOURCE_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools", "codepages"))
sys.path.insert(0, os.path.join(SOURCE_DIR, "tools", "s2t"))
sys.path.insert(0, os.path.join(SOURCE_DIR, "bench", "common"))
from compile_tables import read_table  # noqa: E402
from tab_rows import tab_rows  # noqa: E402
import corpus  # noqa: E402


def as_bytes(value):
    return value.to_bytes(2 if value > 0xFF else 1, "big")


def read_code_page(path):
    table = read_table(path)
    decode = {as_bytes(b): chr(u) for b, u in table["decode"].items()}
    encode = {chr(u): as_bytes(b) for u, b in table["encode"].items()}
    lead = set(table["lead"])
    held = {c for c, b in encode.items() if decode.get(b) == c}
    return decode, encode, lead, held


def decode_bytes(data, decode, lead):
    """Reads bytes as the platform's decoder does: a lead byte pairs with the
    next byte unless that is NUL or missing; unknown sequences read as '?'."""
    out, i = [], 0
    while i < len(data):
        if data[i] in lead and i + 1 < len(data) and data[i + 1] != 0:
            out.append(decode.get(data[i:i + 2], "?"))
            i += 2
        else:
            out.append(decode.get(data[i:i + 1], "?"))
            i += 1
    return "".join(out)


def whole_pages(gbk_held):
    """Every line of the pages, markup too: the more text, the more phrases checked."""
    texts = corpus.pages()
    text = "".join(texts).replace("\r", "")
    kept = "".join(c for c in text if c in gbk_held or c == "\n" or (" " <= c < "\x7f"))
    return kept, len(texts)


def read_differences(path):
    allowed = {}
    for number, fields in tab_rows(path):
        if len(fields) != 4 or not fields[3].strip():
            sys.exit(f"{path}:{number}: expected source, opencc, ours, reason")
        allowed[tuple(fields[:3])] = fields[3]
    return allowed


def read_choice_differences(path):
    """(source, OpenCC's, ours) character triples of the reviewed choices."""
    allowed = {}
    for number, fields in tab_rows(path):
        if len(fields) != 5 or not len(fields[0]) == len(fields[1]) == len(fields[2]):
            sys.exit(f"{path}:{number}: expected key, ours, OpenCC's, evidence, why")
        key, ours, theirs = fields[:3]
        for k, o, t in zip(key, ours, theirs):
            if o != t:
                allowed.setdefault((k, t, o), f"Taiwan usage: {key} -> {ours} ({fields[3]})")
    return allowed


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    s2big5, codepages, differences_path, choices_path = sys.argv[1:]
    dec936, enc936, _, held936 = read_code_page(os.path.join(codepages, "cp936.txt"))
    dec950, _, lead950, held950 = read_code_page(os.path.join(codepages, "cp950.txt"))
    held936 |= {chr(b) for b in range(0x20, 0x7F)} | {"\n"}

    text, files = whole_pages(held936)
    gbk = b"".join(enc936[c] for c in text)
    ours = decode_bytes(subprocess.run([s2big5], input=gbk, capture_output=True,
                                       check=True).stdout, dec950, lead950)
    theirs = subprocess.run(["opencc", "-c", "s2tw.json"], input=text.encode("utf-8"),
                            capture_output=True, check=True).stdout.decode("utf-8")

    source_lines, our_lines, their_lines = (t.split("\n") for t in (text, ours, theirs))
    if not len(source_lines) == len(our_lines) == len(their_lines):
        sys.exit(f"opencc_agreement: line counts differ: source {len(source_lines)}, "
                 f"s2big5 {len(our_lines)}, opencc {len(their_lines)}")
    allowed = read_choice_differences(choices_path)
    allowed.update(read_differences(differences_path))
    compared = agreed = their_loss = our_loss = han = 0
    unlisted, listed_seen = Counter(), Counter()
    examples = {}
    for number, (s, o, t) in enumerate(zip(source_lines, our_lines, their_lines)):
        if not len(s) == len(o) == len(t):
            sys.exit(f"opencc_agreement: line {number + 1} changed length: "
                     f"{len(s)} {len(o)} {len(t)}")
        for i, (sc, oc, tc) in enumerate(zip(s, o, t)):
            if sc < "\x80":
                continue
            han += 1
            if oc == "?":
                our_loss += 1
            if tc not in held950:
                their_loss += 1
                continue
            compared += 1
            if oc == tc:
                agreed += 1
                continue
            key = (sc, tc, oc)
            (listed_seen if key in allowed else unlisted)[key] += 1
            examples.setdefault(key, s[max(0, i - 4):i + 5])

    print(f"corpus: {files} manual pages, {len(text)} characters, "
          f"{han} outside ASCII")
    print(f"compared (OpenCC's character in Big5): {compared}")
    print(f"agreement: {agreed}/{compared} = {100.0 * agreed / compared:.4f}%")
    listed = sum(listed_seen.values())
    print(f"agreement apart from listed differences: {agreed + listed}/{compared} = "
          f"{100.0 * (agreed + listed) / compared:.4f}%")
    print(f"lost in Big5 (non-ASCII characters that come out as '?'): s2big5 {our_loss} "
          f"({100.0 * our_loss / han:.4f}%), OpenCC s2tw {their_loss} "
          f"({100.0 * their_loss / han:.4f}%)")
    print(f"listed differences seen: {len(listed_seen)} kinds, the most frequent:")
    for key, count in listed_seen.most_common(20):
        print(f"  listed  {key[0]} opencc {key[1]} ours {key[2]} x{count}  "
              f"[{examples[key]}]  {allowed[key]}")
    for key, count in unlisted.most_common():
        print(f"  UNLISTED {key[0]} U+{ord(key[0]):04X} opencc {key[1]} ours {key[2]} x{count}  "
              f"[{examples[key]}]")
    failed = False
    if our_loss > their_loss:
        print(f"opencc_agreement: s2big5 loses {our_loss} characters in Big5, OpenCC {their_loss}")
        failed = True
    if unlisted:
        print(f"opencc_agreement: {sum(unlisted.values())} unlisted differences")
        failed = True
    if failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
