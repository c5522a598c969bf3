#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The table generator's hand-checked choices: a hand-checked phrase is taken
wherever its key stands alone, and against a cheaper phrase around it only
within its margin;
transliterated names keep their characters beside transliteration
characters; malformed decision files are refused."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "s2t"))
import make_s2t_data as m  # noqa: E402
from least_cost_cut import LeastCostCut  # noqa: E402
from taiwan_usage import Usage  # noqa: E402


class FixedCosts:
    def __init__(self, costs):
        self.costs = costs

    def of(self, key):
        return self.costs.get(key, 1000)


class TieCosts(unittest.TestCase):
    # 几万里: the cut took 几万 + 里 (inside); the hand phrase must win alone
    # and lose where 里面 (inside) follows.
    COSTS = FixedCosts({"几": 50, "万": 40, "里": 30, "面": 20, "几万": 60, "万里": 65,
                        "里面": 10, "几万里": 5000})

    def cut(self, hand):
        """hand: {key: margin}."""
        phrases = {"几万": "幾萬", "万里": "萬里", "里面": "裡面", "几万里": "幾萬里"}
        ties = m.tie_costs(phrases, self.COSTS, hand)
        return ties, LeastCostCut({k: (t, ties.get(k) or self.COSTS.of(k))
                                   for k, t in phrases.items()},
                                  {c: self.COSTS.of(c) for c in "几万里面"},
                                  {"几": "幾", "万": "萬", "里": "裡"})

    def test_the_key_ties_with_its_cheapest_cut(self):
        ties, cut = self.cut({"几万里": 0})
        self.assertEqual(ties, {"几万里": 60 + 30})
        self.assertEqual(cut.convert("几万里"), "幾萬里")

    def test_a_cheaper_phrase_around_still_wins(self):
        _, cut = self.cut({"几万里": 0})
        self.assertEqual(cut.convert("几万里面"), "幾萬裡面")

    def test_a_margin_wins_against_a_phrase_around_up_to_it(self):
        # 几万里 + 面 = 90 - m + 20 against 几万 + 里面 = 70
        for margin, expected in ((39, "幾萬裡面"), (41, "幾萬里面"), (500, "幾萬里面")):
            with self.subTest(margin=margin):
                self.assertEqual(self.cut({"几万里": margin})[1].convert("几万里面"), expected)
        self.assertEqual(self.cut({"几万里": 500})[0], {"几万里": 1})

    def test_without_the_tie_the_key_is_not_taken(self):
        _, cut = self.cut({})
        self.assertEqual(cut.convert("几万里"), "幾萬裡")

    def test_a_cheap_key_keeps_its_own_cost(self):
        costs = FixedCosts({"几": 50, "万": 40, "几万": 20})
        self.assertEqual(m.tie_costs({"几万": "幾萬"}, costs, {"几万": 0}), {"几万": 20})


class Names(unittest.TestCase):
    def test_pairs_beside_transliteration_characters(self):
        pairs = m.name_pairs("里", "克埃", {"克": ("克",), "里": ("裡",)})
        self.assertEqual(pairs, {"克里": "克里", "里克": "里克", "埃里": "埃里", "里埃": "里埃"})

    def test_opencc_phrases_chewing_lacks_keep_names(self):
        usage = Usage({"這裡": 10}, {"這裡": "这里"})
        phrases = {"弗罗里达": ("弗羅裡達", ""), "这里": ("這裡", ""),
                   "卧室里": ("臥室裡", ""), "里克": ("裡克", "")}
        table = {"弗罗里达": None, "这里": None, "卧室里": None}
        m.names_in_phrases(phrases, table, usage, "里", "罗达克")
        self.assertEqual({k: t for k, (t, _) in phrases.items()},
                         {"弗罗里达": "弗羅里達", "这里": "這裡", "卧室里": "臥室裡",
                          "里克": "裡克"})  # Chewing's phrase, and one not OpenCC's, stay


class DecisionFiles(unittest.TestCase):
    def read(self, reader, text, *args):
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
            f.write(text)
            f.flush()
            return reader(f.name, *args)

    def test_senses(self):
        held = set("托託几万里幾萬")
        self.assertEqual(self.read(m.read_senses, "# c\n托\t托\twhy\n几万里\t幾萬里\tunit\n",
                                   held, held),
                         {"托": ("托", "why"), "几万里": ("幾萬里", "unit")})
        for text in ("托\t托\n", "托\t托托\twhy\n", "托\t托\ta\n托\t託\tb\n", "托\tx\twhy\n"):
            with self.subTest(text=text), self.assertRaises(SystemExit):
                self.read(m.read_senses, text, held | {"x"}, held)

    def test_names(self):
        self.assertEqual(self.read(m.read_names, "keep\t里\twhy\nsounds\t克埃\twhy\n", set("里克埃")),
                         ("里", "克埃"))
        for text in ("keep\t里\n", "kept\t里\twhy\n", "keep\tx\twhy\n"):
            with self.subTest(text=text), self.assertRaises(SystemExit):
                self.read(m.read_names, text, set("里克埃"))


if __name__ == "__main__":
    unittest.main()
