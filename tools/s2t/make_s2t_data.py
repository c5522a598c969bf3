#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Regenerates the Simplified-to-Traditional tables in data/s2t/ from Debian's
OpenCC dictionaries, Chewing's phrase dictionary, rime-essay's word list, the
Unihan variants and our code page tables.

    make_s2t_data.py --out-dir data/s2t [--check]

What it builds:
  characters.txt        one character for one character: the first OpenCC
                        candidate (after the Taiwan variants) that both code page
                        936 and 950 hold, unless Taiwan usage (Chewing) clearly
                        prefers another; else a hand-checked Unihan variant from
                        unihan_choices.txt; plus the Taiwan variants of
                        characters that are already Traditional.
  phrases.txt           OpenCC's phrases and Chewing's (brought to Simplified),
                        each with the form Taiwan uses most and a cost for the
                        least-cost cut, kept where they can change the output.
  character_costs.txt   the cost of each character of a phrase key alone.
  taiwan_choices.txt    every key whose form differs from OpenCC's, with
                        Chewing's counts (reviewable, not compiled).
  unchanged.txt         Simplified characters left as they are: neither OpenCC
                        nor Unihan offers a form that code page 950 holds.

With --check it writes nothing and fails when the committed files differ from
what it would write (the test suite runs it so).
"""
import argparse
import bz2
import hashlib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "codepages"))
from compile_tables import read_table  # noqa: E402
import chewing  # noqa: E402
from piece_costs import COST_SCALE, Costs  # noqa: E402
from rime_essay import read_essay  # noqa: E402
from tab_rows import tab_rows  # noqa: E402
from taiwan_usage import Usage, choose  # noqa: E402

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
# Hand-checked forms of characters and phrases whose forms differ in sense, and
# the characters of transliterated names.
SENSES = os.path.join(HERE, "sense_choices.txt")
NAMES = os.path.join(HERE, "transliteration.txt")
# A hand-checked phrase costs this much less than its key would otherwise
# (about 150 times likelier), so that a context it decides (这只 before 适用:
# the adverb) wins against the phrases around it (适用于), unless they are
# far more likely. The characters of names only tie: any phrase around wins.
SENSE_MARGIN = 500
CHEWING_DIR = "/usr/share/libchewing"
# Taiwan usage overrides OpenCC's form when Chewing has seen another form at
# least MIN_PHRASE_EVIDENCE times (a character alone: MIN_CHARACTER_EVIDENCE)
# and more than EVIDENCE_RATIO times as often as OpenCC's. Usage is split where
# the runner-up is seen SPLIT_SHARE times as often as the form chosen.
MIN_PHRASE_EVIDENCE = 1
MIN_CHARACTER_EVIDENCE = 1000
EVIDENCE_RATIO = 2
SPLIT_SHARE = 0.25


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


def read_senses(path, gbk, big5):
    """Hand-checked forms of characters and phrases whose Traditional forms
    differ in sense: key, target, evidence and reason."""
    senses = {}
    for number, fields in tab_rows(path):
        if len(fields) != 3 or len(fields[0]) != len(fields[1]) or fields[0] in senses:
            sys.exit(f"{path}:{number}: expected a new key, a target of its length and a reason")
        if not all(c in gbk for c in fields[0]) or not all(c in gbk and c in big5
                                                          for c in fields[1]):
            sys.exit(f"{path}:{number}: key in code page 936, target in 936 and 950")
        senses[fields[0]] = (fields[1], fields[2])
    return senses


def read_names(path, gbk):
    """The characters that transliterated names write unchanged (rows "keep")
    and the characters that transliterations are spelt with (rows "sounds")."""
    kinds = {"keep": "", "sounds": ""}
    for number, fields in tab_rows(path):
        if len(fields) != 3 or fields[0] not in kinds or not all(c in gbk for c in fields[1]):
            sys.exit(f"{path}:{number}: expected keep|sounds, characters of code page 936, reason")
        kinds[fields[0]] += fields[1]
    return kinds["keep"], kinds["sounds"]


def name_pairs(keep, sounds, characters):
    """Two-character keys of a kept character beside a transliteration
    character, each written with the kept character unchanged."""
    pairs = {}
    for k in keep:
        for t in sounds:
            form = characters.get(t, (t,))[0]
            pairs.setdefault(t + k, form + k)
            pairs.setdefault(k + t, k + form)
    return pairs


def names_in_phrases(phrases, table, usage, keep, sounds):
    """OpenCC's phrases that Chewing lacks write a kept character beside a
    transliteration character unchanged: there it is part of a name (OpenCC
    writes 弗羅裏達, 馬斯特裏赫特)."""
    for key, (target, origin) in phrases.items():
        if key not in table or usage.forms(key):
            continue
        out = list(target)
        for i, c in enumerate(key):
            if c in keep and out[i] != c and (i and key[i - 1] in sounds or
                                              key[i + 1:i + 2] in tuple(sounds)):
                out[i] = c
        if out != list(target):
            phrases[key] = ("".join(out), "name: a kept character beside a transliteration "
                            "character, in an OpenCC phrase Chewing lacks")


def tie_costs(phrases, costs, margins):
    """For each key of margins: the cheaper of its own cost and its cheapest cut
    by the other pieces, less the key's margin (at least 1). With a margin of 0
    the key is taken wherever it stands alone (a tie goes to the longer piece)
    and any cheaper phrase around it still wins; a margin lets it win against
    phrases around it that are up to that much cheaper."""
    out = {}
    for key in sorted(margins, key=len):
        best = [0] * (len(key) + 1)
        for i in range(len(key) - 1, -1, -1):
            best[i] = costs.of(key[i]) + best[i + 1]
            for j in range(i + 2, len(key) + 1):
                piece = key[i:j]
                if piece in phrases and piece != key:
                    best[i] = min(best[i], out.get(piece, costs.of(piece)) + best[j])
        out[key] = max(1, min(costs.of(key), best[0]) - margins[key])
    return out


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


def plain_form(key, characters):
    return "".join(characters.get(c, (c,))[0] for c in key)


def shaping_phrases(phrases, characters):
    """The phrases that can change the output: those that decide (their target
    is not the character table's form of their key) and those that can share a
    character with a deciding phrase in some text, and so take part in a cut
    around it. Any other phrase gives what the character table gives, wherever
    the cut falls."""
    deciding = {k for k, (t, _) in phrases.items() if t != plain_form(k, characters)}
    starts, ends, inner = set(), set(), set()
    for key in deciding:
        for i in range(1, len(key)):
            starts.add(key[:i])
            ends.add(key[i:])
        for i in range(len(key)):
            for j in range(i + 1, len(key) + 1):
                inner.add(key[i:j])

    def touches(key):
        if key in deciding or key in inner:
            return True
        for i in range(1, len(key)):
            if key[i:] in starts or key[:i] in ends:
                return True
        return any(key[i:j] in deciding for i in range(len(key))
                   for j in range(i + 2, len(key) + 1))

    return {k: v for k, v in phrases.items() if touches(k)}


def evidence(usage, key, forms):
    """Chewing's counts of the forms, most used first, e.g. "游標 599, 遊標 0"."""
    forms = list(dict.fromkeys(list(forms) + list(usage.forms(key))))
    counts = sorted(((usage.count(key, f), f) for f in forms), key=lambda x: (-x[0], x[1]))
    return ", ".join(f"{f} {n}" for n, f in counts)


def is_split(usage, key, ours):
    """Whether another form is used at least SPLIT_SHARE times as often as ours."""
    counts = [n for f, n in usage.forms(key).items() if f != ours]
    return bool(counts) and max(counts) >= SPLIT_SHARE * usage.count(key, ours)


def why(usage, key, ours):
    return "split usage, the more frequent Taiwan form" if is_split(usage, key, ours) \
        else "Taiwan usage"


def taiwan_choices(builder, phrases, opencc):
    """Rows where our form differs from OpenCC's: key, ours, OpenCC's, Chewing's
    counts, why."""
    usage = builder.usage
    rows = []
    for key, ours, theirs, reason in builder.sense_characters:
        rows.append((key, ours, theirs, evidence(usage, key, [ours, theirs]), reason))
    reviewed = {key for key, _, _, _ in builder.sense_characters}
    for key, theirs, ours in builder.choices_made:
        if key in reviewed:
            continue
        rows.append((key, ours, theirs, evidence(usage, key, [ours, theirs]), why(usage, key, ours)
                     + " (character alone)"))
    for key, (ours, origin) in sorted(phrases.items()):
        theirs = opencc[key]
        if ours == theirs:
            continue
        if origin == "taiwan usage":
            reason = why(usage, key, ours)
        elif origin.startswith(("sense: ", "name: ")):
            reason = origin
        elif origin.startswith("taiwan usage of its parts"):
            reason = "Taiwan usage of its parts:" + origin[len("taiwan usage of its parts"):]
        else:
            reason = "the character table or OpenCC's phrase, where OpenCC cuts the key otherwise"
        rows.append((key, ours, theirs, evidence(usage, key, [ours, theirs]), reason))
    return sorted(rows)


def hex_of(text):
    return " ".join(f"U+{ord(c):04X}" for c in text)


class Builder:
    def __init__(self, dicts, gbk, big5, unihan, choices, usage):
        self.phrases_in, self.characters_in, variants = (dicts[n] for n in DICTIONARIES)
        self.usage = usage
        self.opencc_characters = {}
        self.choices_made = []  # (key, OpenCC's form, ours) where Taiwan usage decided
        self.taiwan = {k: v[0] for k, v in variants.items()}
        self.gbk, self.big5, self.unihan, self.choices = gbk, big5, unihan, choices
        self.used_choices = set()
        self.sense_characters = []  # (key, ours, OpenCC's, reason) where ours differs

    def apply_senses(self, table, senses):
        """Puts the hand-checked form of each character of senses in table."""
        for key, (target, reason) in senses.items():
            if len(key) != 1:
                continue
            theirs = self.opencc_characters.get(key, table.get(key, (key,))[0])
            if target != theirs:
                self.sense_characters.append((key, target, theirs, "sense: " + reason))
            if target == key:
                table.pop(key, None)
            else:
                table[key] = (target, "sense: " + reason)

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
                self.opencc_characters[key] = candidates[chosen]
                # Alone, a character takes the more frequent Taiwan spelling of
                # its OpenCC form: Chewing's counts of forms that differ in
                # sense come from the compounds that phrases decide anyway, and
                # say nothing about the character alone.
                offered = [c for c in candidates if len(c) == 1 and self.both(c)]
                offered += [c for c in self.usage.forms(key) if self.both(c) and c not in offered]
                spellings = [candidates[chosen]] + [
                    c for c in offered if self.semantic_variants(candidates[chosen], c)]
                target, changed = choose(self.usage, key, candidates[chosen], spellings,
                                         MIN_CHARACTER_EVIDENCE, EVIDENCE_RATIO)
                if changed:
                    origin = "taiwan usage"
                    self.choices_made.append((key, candidates[chosen], target))
                if target != key:
                    table[key] = (target, origin)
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

    def opencc_phrases(self, characters):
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
            # No candidate fits Big5 whole: keep the phrase (it still shapes the
            # cut) and give each character Big5 lacks the character table's form.
            first = candidates[0]
            target = "".join(t if self.both(t) else characters.get(k, (k,))[0]
                             for k, t in zip(key, first))
            table[key] = (target, f"opencc {first}, characters outside Big5 from the table")
        return table, dropped

    def phrase_keys(self, characters):
        """OpenCC's phrases (with their targets), and the keys of them and of
        Chewing's phrases that code page 936 holds."""
        table, dropped = self.opencc_phrases(characters)
        keys = set(table) | set(self.usage.phrases)
        keys = {k for k in keys if 2 <= len(k) <= MAX_PHRASE and all(c in self.gbk for c in k)}
        return table, sorted(keys), dropped

    def phrases(self, characters, table, keys, opencc):
        """Each key with the form Taiwan uses most by Chewing's evidence. The
        prior is OpenCC's phrase, else what OpenCC makes of the key (opencc);
        against a prior that Chewing knows too, Chewing needs enough evidence
        (choose), against one it does not know, Chewing's most used form wins.
        A key Chewing lacks keeps the character table's form, unless OpenCC's
        phrase holds it."""
        result, decided = {}, {}
        self.decided_characters = {k: (before, after) for k, before, after in self.choices_made
                                   if not is_split(self.usage, k, after)}
        for key in keys:
            plain = plain_form(key, characters)
            forms = [f for f in self.usage.forms(key) if self.both(f)]
            if key in table:
                prior, origin = table[key]
                target, changed = choose(self.usage, key, prior, [prior] + forms,
                                         MIN_PHRASE_EVIDENCE, EVIDENCE_RATIO)
            elif forms:
                theirs = opencc[key]
                prior = theirs if len(theirs) == len(key) and self.both(theirs) else plain
                origin = ""
                if prior in forms:
                    target, changed = choose(self.usage, key, prior, forms,
                                             MIN_PHRASE_EVIDENCE, EVIDENCE_RATIO)
                else:
                    target = max(forms, key=lambda f: (self.usage.count(key, f), f))
                    changed = True
            else:
                prior = target = plain
                origin, changed = "", False
            if changed:
                origin = "taiwan usage"
                if not is_split(self.usage, key, target):
                    decided[key] = (prior, target)
            result[key] = (target, origin)
        for key, (target, origin) in result.items():
            if key in table and origin != "taiwan usage" and not self.usage.forms(key):
                parts, which = self.taiwan_parts(key, target, decided)
                if which:
                    result[key] = (parts, "taiwan usage of its parts " + ", ".join(which))
        return result

    def taiwan_parts(self, key, target, decided):
        """OpenCC's target for a phrase Chewing lacks, with Taiwan usage carried
        into its parts where the target writes a part as OpenCC does alone and
        the part's usage is not split (decided holds only those): a decided
        phrase that begins or ends the key and leaves at least two characters
        beside it, and a character whose Taiwan form is a semantic variant
        (Unihan) of OpenCC's, which says the two differ in spelling only."""
        out, which = list(target), []
        for i, j in [(0, n) for n in range(2, len(key) - 1)] + \
                [(n, len(key)) for n in range(2, len(key) - 1)]:
            before, after = decided.get(key[i:j], (None, None))
            if before == target[i:j]:
                out[i:j] = after
                which.append(f"{key[i:j]} {after}")
        for i, c in enumerate(key):
            before, after = self.decided_characters.get(c, (None, None))
            if before == target[i] and out[i] == before and self.semantic_variants(before, after):
                out[i] = after
                which.append(f"{c} {after}")
        return "".join(out), list(dict.fromkeys(which))

    def semantic_variants(self, a, b):
        return any(f == "kSemanticVariant" and v == b for f, v in self.unihan.get(a, [])) or \
            any(f == "kSemanticVariant" and v == a for f, v in self.unihan.get(b, []))


HEADER = """\
# generated by tools/s2t/make_s2t_data.py, do not edit
# Regenerate: cmake --build <build dir> --target regen-s2t
# Sources: OpenCC dictionaries {dicts} of Debian libopencc1.1 {opencc}
#   (exported with opencc_dict -f ocd2 -t text; Apache-2.0, see NOTICE),
#   Unihan_Variants.txt of Debian unicode-data {unicode} (Unicode licence, see NOTICE),
#   dictionary.dat and index_tree.dat of Debian libchewing3-data {chewing} (LGPL-2.1, see NOTICE),
#   essay.txt of Debian rime-essay {essay} (LGPL-3, see NOTICE),
#   code page 936: {cp936}; code page 950: {cp950};
#   hand-checked decisions: tools/s2t/unihan_choices.txt, sense_choices.txt, transliteration.txt.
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
        essay = simplified_counts(read_essay(ESSAY), workdir)
        taiwan = {p: f for p, f in chewing.read_phrases(CHEWING_DIR).items()
                  if len(p) <= MAX_PHRASE}
        words = sorted(taiwan)
        usage = Usage(taiwan, dict(zip(words, opencc_convert("t2s.json", words, workdir))))
        pages = load_code_pages()
        (gbk, gbk_source), (big5, big5_source) = pages[936], pages[950]
        builder = Builder(dicts, gbk, big5, read_unihan(),
                          read_choices(os.path.join(HERE, "unihan_choices.txt")), usage)
        characters, unchanged, problems = builder.characters()
        if problems:
            sys.exit("make_s2t_data:\n  " + "\n  ".join(problems))
        senses = read_senses(SENSES, gbk, big5)
        builder.apply_senses(characters, senses)
        table, keys, dropped = builder.phrase_keys(characters)
        keep, sounds = read_names(NAMES, gbk)
        names = name_pairs(keep, sounds, characters)
        hand = {k: (t, "sense: " + r) for k, (t, r) in senses.items() if len(k) > 1}
        known = set(keys)
        hand.update({k: (t, "name: a kept character beside a transliteration character")
                     for k, t in names.items() if k not in hand and k not in known})
        opencc = dict(zip(keys + sorted(hand),
                          opencc_convert("s2tw.json", keys + sorted(hand), workdir)))
    costs = Costs(essay, usage)
    phrases = builder.phrases(characters, table, keys, opencc)
    names_in_phrases(phrases, table, usage, keep, sounds)
    phrases.update(hand)
    phrases = shaping_phrases(phrases, characters)
    ties = tie_costs(phrases, costs, {k: SENSE_MARGIN if o.startswith("sense: ") else 0
                                      for k, (_, o) in hand.items() if k in phrases})
    choices = taiwan_choices(builder, phrases, opencc)

    digests = ", ".join(
        f"{name}.ocd2 {sha256(os.path.join(OPENCC_DIR, name + '.ocd2'))[:16]}"
        for name in DICTIONARIES) + f", Unihan_Variants.txt.bz2 {sha256(UNIHAN_VARIANTS)[:16]}" \
        f", essay.txt {sha256(ESSAY)[:16]}" + "".join(
            f", {name} {sha256(os.path.join(CHEWING_DIR, name))[:16]}"
            for name in ("dictionary.dat", "index_tree.dat"))
    header = HEADER.format(dicts=", ".join(DICTIONARIES), opencc=versions["libopencc1.1"],
                           unicode=versions["unicode-data"], essay=versions["rime-essay"],
                           chewing=versions["libchewing3-data"],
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
        f"# {COST_SCALE} x -ln of its relative frequency (tools/s2t/piece_costs.py). Besides\n"
        "# OpenCC's phrases: Chewing's phrases brought to Simplified, with the form Taiwan\n"
        "# uses most (see taiwan_choices.txt); of these only those that decide or can share\n"
        "# a character with a deciding phrase.\n"
        f"# {dropped} OpenCC phrases are left out: key outside code page 936 or no target of the\n"
        "# key's length.\n",
        [f"{k}\t{t}\t{ties.get(k) or costs.of(k)}" + (f"\t{o}" if o else "")
         for k, (t, o) in sorted(phrases.items())],
        args.check)
    ok &= write_table(
        os.path.join(args.out_dir, "character_costs.txt"),
        header + "# The cost of each character that some phrase key holds, as a piece of its own\n"
        "# (same scale as the phrases' costs): character, cost.\n",
        [f"{c}\t{costs.of(c)}" for c in piece_characters], args.check)
    ok &= write_table(
        os.path.join(args.out_dir, "taiwan_choices.txt"),
        header + "# Where our form of a key differs from what opencc -c s2tw.json makes of it alone:\n"
        "# key, ours, OpenCC's, how often Chewing's phrases (brought to Simplified) write\n"
        "# each form, and why. Against OpenCC's phrase (or its reading of a key it has no\n"
        f"# phrase for), Chewing's most used form wins when seen at least {MIN_PHRASE_EVIDENCE} times and\n"
        f"# more than {EVIDENCE_RATIO} times as often as OpenCC's, or at all where Chewing lacks OpenCC's. A\n"
        "# character alone takes only another spelling (a Unihan semantic variant), seen at\n"
        f"# least {MIN_CHARACTER_EVIDENCE} times and more than {EVIDENCE_RATIO} times as often in Chewing's phrases. An\n"
        "# OpenCC phrase that Chewing lacks takes its parts' Taiwan forms where usage is not\n"
        "# split: a decided phrase at its start or end, a character whose forms are Unihan\n"
        "# semantic variants.\n"
        f"# Usage is called split where another form is seen at least {SPLIT_SHARE} times as often\n"
        "# as ours: ours is then the more frequent Taiwan form. Reviewable, not compiled.\n",
        ["\t".join(row) for row in choices], args.check)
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
