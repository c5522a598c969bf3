#!/usr/bin/env python3
"""Regenerates the Simplified-to-Traditional tables in data/s2t/ from Debian's
OpenCC dictionaries, the Unihan variants and our code page tables.

    make_s2t_data.py --out-dir data/s2t [--check]

What it builds:
  characters.txt  one character for one character: the first OpenCC candidate
                  (after the Taiwan variants) that both code page 936 and 950
                  hold; else a hand-checked Unihan variant from
                  unihan_choices.txt; plus the Taiwan variants of characters
                  that are already Traditional.
  phrases.txt     every OpenCC phrase whose key code page 936 holds and whose
                  targets keep its length, with the Taiwan variants applied.
  unchanged.txt   Simplified characters left as they are: neither OpenCC nor
                  Unihan offers a form that code page 950 holds.

With --check it writes nothing and fails when the committed files differ from
what it would write (the test suite runs it so).
"""
import argparse
import bz2
import hashlib
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "codepages"))
from compile_tables import read_table  # noqa: E402
from rime_essay import read_essay  # noqa: E402
from tab_rows import tab_rows  # noqa: E402

# The inputs these tables were made from. A different version is refused, so
# that an upgrade is a deliberate change (update the pins, regenerate, review).
PINNED_PACKAGES = {"libopencc1.1": "1.1.6+ds1-1", "opencc": "1.1.6+ds1-1",
                   "unicode-data": "15.0.0-1", "rime-essay": "0.0~git20230204.e0519d0-1",
                   "libchewing3-data": "0.5.1-5"}
OPENCC_DIR = "/usr/share/opencc"
DICTIONARIES = ("STPhrases", "STCharacters", "TWVariants")
UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"
UNIHAN_FIELDS = ("kTraditionalVariant", "kSemanticVariant", "kSpecializedSemanticVariant",
                 "kZVariant")
MAX_PHRASE = 16
ESSAY = "/usr/share/rime-data/essay.txt"
# Costs are -ln(relative frequency) in hundredths: a piece seen half as often
# costs 69 more. A word the lexicon lacks counts as seen half a time.
COST_SCALE = 100
UNSEEN_COUNT = 0.5


def package_version(name):
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", name], check=True,
                             capture_output=True, text=True)
    except (OSError, subprocess.CalledProcessError):
        return None
    return out.stdout.strip()


def check_versions():
    found = {}
    for name, wanted in PINNED_PACKAGES.items():
        version = package_version(name)
        if version != wanted:
            sys.exit(f"make_s2t_data: {name} is {version or 'not installed'}, the tables pin "
                     f"{wanted}; update PINNED_PACKAGES deliberately and review the result")
        found[name] = version
    return found


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def export_dictionary(name, workdir):
    source = os.path.join(OPENCC_DIR, name + ".ocd2")
    target = os.path.join(workdir, name + ".txt")
    subprocess.run(["opencc_dict", "-i", source, "-o", target, "-f", "ocd2", "-t", "text"],
                   check=True, capture_output=True)
    entries = {}
    with open(target, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            key, values = line.split("\t")
            # The export of TWVariants repeats a few lines; the first one counts.
            entries.setdefault(key, values.split(" "))
    return entries


def read_code_page(path):
    """Characters the code page holds: written as bytes that read back as them."""
    table = read_table(path)
    decode, encode = table["decode"], table["encode"]
    return {chr(u) for u, b in encode.items() if decode.get(b) == u and u >= 0x80}


def codec_code_page(codec):
    """Stand-in while data/codepages/ is missing: Python's codec (it differs from
    Windows in a few user-defined and best-fit places, none of them Han)."""
    held = set()
    for u in range(0x80, 0x10000):
        if 0xD800 <= u < 0xE000:
            continue
        try:
            if chr(u).encode(codec).decode(codec) == chr(u):
                held.add(chr(u))
        except UnicodeError:
            pass
    return held


def load_code_pages():
    pages = {}
    for number, codec in ((936, "gbk"), (950, "cp950")):
        path = os.path.join(ROOT, "data", "codepages", f"cp{number}.txt")
        if os.path.exists(path):
            pages[number] = (read_code_page(path), f"data/codepages/cp{number}.txt")
        else:
            pages[number] = (codec_code_page(codec), f"Python codec {codec} (stand-in)")
    return pages


def read_unihan():
    variants = {}
    with bz2.open(UNIHAN_VARIANTS, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, field, value = line.rstrip("\n").split("\t")
            if field not in UNIHAN_FIELDS:
                continue
            for token in value.split():
                variants.setdefault(chr(int(code[2:], 16)), []).append(
                    (field, chr(int(token.split("<")[0][2:], 16))))
    return variants


def read_choices(path):
    """Hand-checked decisions on Unihan variants: key, decision, variant, reason."""
    choices = {}
    for number, fields in tab_rows(path):
        if len(fields) != 4 or fields[1] not in ("use", "reject"):
            sys.exit(f"{path}:{number}: expected key, use|reject, variant, reason")
        choices.setdefault(fields[0], []).append((fields[1], fields[2], fields[3]))
    return choices


def opencc_convert(config, texts, workdir):
    """Converts each text with opencc -c config, one text per line."""
    source = os.path.join(workdir, "in.txt")
    target = os.path.join(workdir, "out.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write("".join(t + "\n" for t in texts))
    subprocess.run(["opencc", "-c", config, "-i", source, "-o", target], check=True,
                   capture_output=True)
    with open(target, encoding="utf-8") as f:
        out = f.read().split("\n")[:len(texts)]
    if len(out) != len(texts):
        sys.exit(f"make_s2t_data: opencc -c {config} lost lines")
    return out


def simplified_counts(counts, workdir):
    """rime-essay's counts by Simplified spelling (words whose length changes
    are left out); several Traditional words may share one Simplified word."""
    words = sorted(counts)
    simplified = {}
    for word, simple in zip(words, opencc_convert("t2s.json", words, workdir)):
        if len(simple) == len(word):
            simplified[simple] = simplified.get(simple, 0) + counts[word]
    return simplified


class Costs:
    def __init__(self, counts):
        self.counts = counts
        self.total = sum(counts.values())

    def of(self, text):
        count = self.counts.get(text, 0) or UNSEEN_COUNT
        return min(65535, max(1, round(COST_SCALE * math.log(self.total / count))))


def hex_of(text):
    return " ".join(f"U+{ord(c):04X}" for c in text)


class Builder:
    def __init__(self, dicts, gbk, big5, unihan, choices):
        self.phrases_in, self.characters_in, variants = (dicts[n] for n in DICTIONARIES)
        self.taiwan = {k: v[0] for k, v in variants.items()}
        self.gbk, self.big5, self.unihan, self.choices = gbk, big5, unihan, choices
        self.used_choices = set()

    def both(self, text):
        return all(c in self.gbk and c in self.big5 for c in text)

    def to_taiwan(self, text):
        return "".join(self.taiwan.get(c, c) for c in text)

    def unihan_suggestions(self, key, candidates):
        seen = []
        for source in [key] + candidates:
            for field, variant in self.unihan.get(source, []):
                if self.both(variant) and variant not in [v for _, v, _ in seen]:
                    seen.append((field, variant, source))
        return seen

    def characters(self):
        table, unchanged, problems = {}, [], []
        for key, values in sorted(self.characters_in.items()):
            if len(key) != 1 or key not in self.gbk:
                continue
            candidates = [self.to_taiwan(v) for v in values]
            chosen = next((i for i, c in enumerate(candidates) if len(c) == 1 and self.both(c)),
                          None)
            if chosen is not None:
                origin = "opencc" if chosen == 0 else f"opencc candidate {chosen + 1}"
                if candidates[chosen] != key:
                    table[key] = (candidates[chosen], origin)
                continue
            suggestions = self.unihan_suggestions(key, candidates)
            decisions = self.choices.get(key, [])
            decided = {variant for _, variant, _ in decisions}
            for field, variant, source in suggestions:
                if variant not in decided:
                    problems.append(f"{key} {hex_of(key)}: Unihan offers {variant} "
                                    f"({field} of {source}); decide in unihan_choices.txt")
            for decision, variant, reason in decisions:
                self.used_choices.add((key, variant))
                match = [s for s in suggestions if s[1] == variant]
                if not match:
                    problems.append(f"{key}: {variant} is not a Unihan variant in GBK and Big5")
                elif decision == "use":
                    field, _, source = match[0]
                    table[key] = (variant, f"unihan {field} of {source}: {reason}")
            if key not in table:
                unchanged.append((key, candidates))
        # Characters that are already Traditional take their Taiwan form too.
        for key, target in sorted(self.taiwan.items()):
            if key in self.characters_in or key not in self.gbk:
                continue
            if self.both(target):
                table[key] = (target, "opencc Taiwan variant")
            else:
                problems.append(f"{key}: Taiwan variant {target} lacks GBK or Big5")
        for key in self.choices:
            for _, variant, _ in self.choices[key]:
                if (key, variant) not in self.used_choices:
                    problems.append(f"{key} -> {variant}: choice for a character that needs none")
        for key, (target, _) in table.items():
            if ord(key) < 0x80 or ord(target) < 0x80:
                problems.append(f"{key}: ASCII takes no part in the mapping")
        return table, unchanged, problems

    def phrases(self, characters):
        table, dropped = {}, 0
        for key, values in sorted(self.phrases_in.items()):
            if not 2 <= len(key) <= MAX_PHRASE or not all(c in self.gbk for c in key):
                dropped += 1
                continue
            candidates = [self.to_taiwan(v) for v in values if len(v) == len(key)]
            if not candidates:
                dropped += 1
                continue
            chosen = next((i for i, c in enumerate(candidates) if self.both(c)), None)
            if chosen is not None:
                origin = "" if chosen == 0 else f"opencc candidate {chosen + 1}"
                table[key] = (candidates[chosen], origin)
                continue
            # No candidate fits Big5 whole: keep the phrase (it still decides
            # where the next match starts) and give each character Big5 lacks
            # the character table's form instead.
            first = candidates[0]
            target = "".join(t if self.both(t) else characters.get(k, (k,))[0]
                             for k, t in zip(key, first))
            table[key] = (target, f"opencc {first}, characters outside Big5 from the table")
        return table, dropped


HEADER = """\
# generated by tools/s2t/make_s2t_data.py, do not edit
# Regenerate: cmake --build <build dir> --target regen-s2t
# Sources: OpenCC dictionaries {dicts} of Debian libopencc1.1 {opencc}
#   (exported with opencc_dict -f ocd2 -t text; Apache-2.0, see NOTICE),
#   Unihan_Variants.txt of Debian unicode-data {unicode} (Unicode licence, see NOTICE),
#   essay.txt of Debian rime-essay {essay} (LGPL-3, see NOTICE),
#   code page 936: {cp936}; code page 950: {cp950};
#   hand-checked Unihan decisions: tools/s2t/unihan_choices.txt.
# Input digests (SHA-256): {digests}
"""


def write_table(path, header, lines, check):
    text = header + "".join(line + "\n" for line in lines)
    if check:
        with open(path, encoding="utf-8") as f:
            if f.read() != text:
                print(f"make_s2t_data: {path} is out of date; regenerate it", file=sys.stderr)
                return False
        return True
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    versions = check_versions()
    with tempfile.TemporaryDirectory() as workdir:
        dicts = {name: export_dictionary(name, workdir) for name in DICTIONARIES}
        costs = Costs(simplified_counts(read_essay(ESSAY), workdir))
    pages = load_code_pages()
    (gbk, gbk_source), (big5, big5_source) = pages[936], pages[950]
    builder = Builder(dicts, gbk, big5, read_unihan(),
                      read_choices(os.path.join(HERE, "unihan_choices.txt")))
    characters, unchanged, problems = builder.characters()
    if problems:
        sys.exit("make_s2t_data:\n  " + "\n  ".join(problems))
    phrases, dropped = builder.phrases(characters)

    digests = ", ".join(
        f"{name}.ocd2 {sha256(os.path.join(OPENCC_DIR, name + '.ocd2'))[:16]}"
        for name in DICTIONARIES) + f", Unihan_Variants.txt.bz2 {sha256(UNIHAN_VARIANTS)[:16]}" \
        f", essay.txt {sha256(ESSAY)[:16]}"
    header = HEADER.format(dicts=", ".join(DICTIONARIES), opencc=versions["libopencc1.1"],
                           unicode=versions["unicode-data"], essay=versions["rime-essay"],
                           cp936=gbk_source, cp950=big5_source, digests=digests)
    piece_characters = sorted({c for key in phrases for c in key})

    ok = True
    ok &= write_table(
        os.path.join(args.out_dir, "characters.txt"),
        header + "# One line per character that changes: key, target, where the target came from.\n"
        "# Keys in code page 936, targets in code pages 936 and 950; every other character\n"
        "# stays as it is.\n",
        [f"{k}\t{t}\t{o}" for k, (t, o) in sorted(characters.items())], args.check)
    ok &= write_table(
        os.path.join(args.out_dir, "phrases.txt"),
        header + f"# Phrases of 2 to {MAX_PHRASE} characters: key, target (same length), cost, and\n"
        "# where the target is not OpenCC's first candidate, why. The text is cut into the\n"
        "# pieces (phrases and single characters) of least total cost; the cost of a piece is\n"
        f"# {COST_SCALE} x -ln of its relative frequency in rime-essay (by Simplified spelling,\n"
        f"# a piece it lacks counting {UNSEEN_COUNT}).\n"
        f"# {dropped} OpenCC phrases are left out: key outside code page 936 or no target of the\n"
        "# key's length.\n",
        [f"{k}\t{t}\t{costs.of(k)}" + (f"\t{o}" if o else "")
         for k, (t, o) in sorted(phrases.items())],
        args.check)
    ok &= write_table(
        os.path.join(args.out_dir, "character_costs.txt"),
        header + "# The cost of each character that some phrase key holds, as a piece of its own\n"
        "# (same scale as the phrases' costs): character, cost.\n",
        [f"{c}\t{costs.of(c)}" for c in piece_characters], args.check)
    ok &= write_table(
        os.path.join(args.out_dir, "unchanged.txt"),
        header + "# Simplified characters that stay as they are: no OpenCC candidate and no\n"
        "# accepted Unihan variant is held by code page 950 (key, OpenCC's candidates).\n",
        [f"{k}\t{' '.join(c)}" for k, c in unchanged], args.check)
    if not ok:
        sys.exit(1)
    if not args.check:
        print(f"make_s2t_data: {len(characters)} characters, {len(phrases)} phrases, "
              f"{len(unchanged)} unchanged, {dropped} phrases left out")


if __name__ == "__main__":
    main()
