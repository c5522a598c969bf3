#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How Chewing's counts decide a Taiwan form against OpenCC's prior."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tools", "s2t"))
from taiwan_usage import Usage, choose  # noqa: E402

PHRASES = {"游標": 599, "遊戲": 900, "遊客": 50, "游泳": 300, "台灣": 1000, "臺灣": 100,
           "計畫": 30, "計劃": 20}
SIMPLIFIED = {"游標": "游标", "遊戲": "游戏", "遊客": "游客", "游泳": "游泳", "台灣": "台湾",
              "臺灣": "台湾", "計畫": "计划", "計劃": "计划"}


class Choose(unittest.TestCase):
    def setUp(self):
        self.usage = Usage(PHRASES, SIMPLIFIED)

    def test_counts_by_phrase_and_by_aligned_character(self):
        self.assertEqual(self.usage.forms("台湾"), {"台灣": 1000, "臺灣": 100})
        self.assertEqual(self.usage.forms("游"), {"游": 899, "遊": 950})
        self.assertEqual(self.usage.count("游标", "遊標"), 0)

    def test_cases(self):
        # key, prior, candidates, min count, ratio, expected
        cases = [
            ("游标", "遊標", ["遊標", "游標"], 1, 2, ("游標", True)),
            ("游标", "遊標", ["遊標", "游標"], 1000, 2, ("遊標", False)),  # thin evidence
            ("计划", "計劃", ["計劃", "計畫"], 1, 2, ("計劃", False)),    # not twice as often
            ("台湾", "臺灣", ["臺灣", "台灣"], 1, 2, ("台灣", True)),
            ("台湾", "台灣", ["台灣", "臺灣"], 1, 2, ("台灣", False)),    # prior already best
            ("游", "游", ["游", "遊"], 1, 1, ("遊", True)),               # characters by place
            ("游", "游", ["游", "遊"], 1, 2, ("游", False)),
            ("游", "游", ["游"], 1, 1, ("游", False)),                     # only candidates count
        ]
        for key, prior, candidates, min_count, ratio, expected in cases:
            with self.subTest(key=key, prior=prior, min_count=min_count, ratio=ratio):
                self.assertEqual(choose(self.usage, key, prior, candidates, min_count, ratio),
                                 expected)


if __name__ == "__main__":
    unittest.main()
