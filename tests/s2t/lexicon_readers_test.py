#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The readers of the lexicons the Simplified-to-Traditional tables come from:
Chewing's binary phrase dictionary and rime-essay's word list, on small files
made here and on the installed packages."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "s2t"))
import chewing  # noqa: E402
from rime_essay import read_essay  # noqa: E402


def node(key, first, second):
    return key.to_bytes(2, "little") + first.to_bytes(3, "little") + second.to_bytes(3, "little")


def write_chewing(directory, nodes, text):
    with open(os.path.join(directory, "index_tree.dat"), "wb") as f:
        f.write(b"".join(node(*n) for n in nodes))
    with open(os.path.join(directory, "dictionary.dat"), "wb") as f:
        f.write(text)


# 台灣 and 臺灣 share the reading (syllables 7, 9); 台 alone reads 7.
TEXT = "台\0台灣\0臺灣\0".encode("utf-8")
TAI_WAN, TAI2_WAN = len("台\0".encode()), len("台\0台灣\0".encode())
TREE = [(12345, 1, 2),        # root: one first syllable
        (7, 2, 4),            # syllable 7: a leaf and syllable 9
        (0, 0, 0),            # 台, frequency 0
        (9, 4, 6),            # syllable 9: two leaves
        (0, TAI_WAN, 500),    # 台灣
        (0, TAI2_WAN, 40)]    # 臺灣


class ChewingLayout(unittest.TestCase):
    def read(self, nodes, text=TEXT):
        with tempfile.TemporaryDirectory() as d:
            write_chewing(d, nodes, text)
            return list(chewing.read_leaves(d)), chewing.read_phrases(d)

    def test_leaves_in_tree_order_and_phrases_of_two_or_more(self):
        leaves, phrases = self.read(TREE)
        self.assertEqual(leaves, [("台", 0), ("台灣", 500), ("臺灣", 40)])
        self.assertEqual(phrases, {"台灣": 500, "臺灣": 40})

    def test_readings_of_one_phrase_add_up(self):
        tree = [(1, 1, 3), (7, 3, 4), (8, 4, 5), (0, TAI_WAN, 5), (0, TAI_WAN, 6)]
        self.assertEqual(self.read(tree)[1], {"台灣": 11})

    def test_damaged_files_are_refused(self):
        cases = {
            "leaf into the middle of a phrase": TREE[:4] + [(0, TAI_WAN + 3, 1), TREE[5]],
            "children past the end": [(1, 1, 9)] + TREE[1:],
            "child before its parent": TREE[:3] + [(9, 1, 2)] + TREE[4:],
            "node in no tree": TREE + [(0, TAI_WAN, 1)],
        }
        for name, tree in cases.items():
            with self.subTest(name), self.assertRaises(ValueError):
                self.read(tree)
        with self.subTest("partial node"), tempfile.TemporaryDirectory() as d:
            write_chewing(d, TREE, TEXT)
            with open(os.path.join(d, "index_tree.dat"), "ab") as f:
                f.write(b"\0\0\0")
            with self.assertRaises(ValueError):
                chewing.read_phrases(d)


@unittest.skipUnless(os.path.exists(os.path.join(chewing.DEFAULT_DIR, "index_tree.dat")),
                     "libchewing3-data is not installed")
class InstalledChewing(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.phrases = chewing.read_phrases()

    def test_known_entries(self):
        p = self.phrases
        self.assertGreater(len(p), 120000)
        self.assertGreater(p["台灣"], 5 * p["臺灣"])   # Taiwan writes 台灣 far more often
        self.assertGreater(p["游標"], 100)
        self.assertNotIn("遊標", p)
        self.assertGreater(p["了解"], 100 * max(1, p.get("瞭解", 0)))
        self.assertGreater(p["計畫"], p["計劃"])


class EssayFormat(unittest.TestCase):
    def read(self, text):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
            f.write(text)
            f.flush()
            return read_essay(f.name)

    def test_counts_blank_and_comment_lines_and_repeats(self):
        self.assertEqual(self.read("# comment\n的\t10\n\n遊標\t3\n遊標\t4\n"),
                         {"的": 10, "遊標": 7})

    def test_malformed_lines_are_refused(self):
        for line in ("的\n", "的\tmany\n", "\t5\n", "的\t1\t2\n"):
            with self.subTest(line=line), self.assertRaises(ValueError):
                self.read(line)


@unittest.skipUnless(os.path.exists("/usr/share/rime-data/essay.txt"), "rime-essay is not installed")
class InstalledEssay(unittest.TestCase):
    def test_known_entries(self):
        essay = read_essay("/usr/share/rime-data/essay.txt")
        self.assertGreater(len(essay), 300000)
        self.assertEqual(max(essay, key=essay.get), "的")
        self.assertGreater(essay["計劃"], essay["計畫"])   # OpenCC's spelling, not Taiwan's


if __name__ == "__main__":
    unittest.main()
