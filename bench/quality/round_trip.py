# SPDX-License-Identifier: GPL-3.0-or-later
"""The round trip that measures conversion quality on human-written Taiwan text:
the Simplified line (made from the Traditional original with OpenCC t2s) goes
through a converter, the result is read back from Big5 and compared with the
original character by character, Han characters only. A line whose length
changed is counted apart and not compared.

The corpus (see its README) lives outside the repository: <dir>/tw-l10n-<part>.
{simp,trad}.txt.xz and .packages.tsv.xz, one message a line."""
import collections
import hashlib
import lzma
import os
import subprocess

CONVERTERS = ("ours", "opencc s2tw", "opencc s2t", "uconv Hans-Hant")


def is_han(c):
    return "\u4e00" <= c <= "\u9fff" or "\u3400" <= c <= "\u4dbf" or "\uf900" <= c <= "\ufaff"


def read_part(directory, part):
    """(Simplified lines, Traditional lines, package of each line)."""
    def lines(suffix):
        path = os.path.join(directory, f"tw-l10n-{part}.{suffix}.xz")
        with lzma.open(path, "rt", encoding="utf-8") as f:
            return f.read().split("\n")[:-1]
    simplified, traditional, packages = lines("simp.txt"), lines("trad.txt"), lines("packages.tsv")
    if not len(simplified) == len(traditional) == len(packages):
        raise ValueError(f"{directory}: the {part} files differ in their number of lines")
    return simplified, traditional, packages


def package_half(package):
    """0 or 1, from a digest of the package's name: a split that no tuning saw."""
    return hashlib.sha256(package.encode("utf-8")).digest()[0] & 1


def as_gbk(lines):
    """The lines as code page 936 holds them (what the program can be given)."""
    return "".join(line + "\n" for line in lines).encode("gbk", errors="replace")


def run(command, data):
    result = subprocess.run(command, input=data, capture_output=True, check=True)
    return result.stdout


def convert(name, s2big5, lines):
    """The lines converted by one converter, read back from Big5 (a character
    Big5 lacks reads '?')."""
    source = as_gbk(lines)
    if name == "ours":
        out = run([s2big5], source)
    else:
        text = source.decode("gbk")
        command = {"opencc s2tw": ["opencc", "-c", "s2tw.json"],
                   "opencc s2t": ["opencc", "-c", "s2t.json"],
                   "uconv Hans-Hant": ["uconv", "-f", "utf-8", "-t", "utf-8", "-x", "Hans-Hant"]}[name]
        out = run(command, text.encode("utf-8")).decode("utf-8").encode("cp950", errors="replace")
    result = out.decode("cp950", errors="replace").split("\n")
    if result[-1] == "":
        result.pop()
    if len(result) != len(lines):
        raise RuntimeError(f"{name}: {len(result)} lines out for {len(lines)} in")
    return result


class Score:
    def __init__(self):
        self.han = self.errors = self.lost = self.changed_lines = 0
        self.pairs = collections.Counter()  # (ours, original) -> count

    def add(self, converted, original, simplified):
        if len(converted) != len(original):
            self.changed_lines += 1
            return
        for c, o, s in zip(converted, original, simplified):
            if c == "?" and s != "?":
                self.lost += 1
            if is_han(o):
                self.han += 1
                if c != o:
                    self.errors += 1
                    self.pairs[(c, o)] += 1

    def accuracy(self):
        return 100.0 * (self.han - self.errors) / self.han if self.han else 0.0


def score(converted, original, simplified, select=None):
    total = Score()
    for i, (c, o, s) in enumerate(zip(converted, original, simplified)):
        if select is None or select(i):
            total.add(c, o, s)
    return total


def find_corpus(source_dir, explicit=""):
    """The corpus directory: explicit if given, else shared/corpora beside the
    checkout (as CI has it) or beside the directory holding the checkout (a
    worktree of a local clone). Raises FileNotFoundError naming where it looked."""
    places = [explicit] if explicit else [
        os.path.join(source_dir, os.pardir, "shared", "corpora"),
        os.path.join(source_dir, os.pardir, os.pardir, "shared", "corpora")]
    for place in places:
        if os.path.exists(os.path.join(place, "tw-l10n-dev.trad.txt.xz")):
            return os.path.normpath(place)
    raise FileNotFoundError("the Taiwan corpus (tw-l10n-dev.trad.txt.xz) is in none of: "
                            + ", ".join(os.path.normpath(os.path.abspath(p)) for p in places))
