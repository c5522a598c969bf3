# SPDX-License-Identifier: GPL-3.0-or-later
"""The cost of a piece of the cut: COST_SCALE x -ln of its relative frequency,
so that the cheapest cut is the likeliest sequence of words.

Frequencies are rime-essay's (by Simplified spelling, characters included).
A phrase rime-essay lacks but Chewing knows is counted at Chewing's frequency,
and a piece neither knows at UNSEEN_COUNT."""
import math

COST_SCALE = 100
UNSEEN_COUNT = 0.5
MAX_COST = 65535


class Costs:
    def __init__(self, essay, usage):
        """essay: {Simplified word: count}; usage: a taiwan_usage.Usage."""
        self.essay = essay
        self.usage = usage
        self.total = sum(essay.values())

    def count(self, key):
        count = self.essay.get(key, 0)
        if not count and len(key) > 1:
            count = sum(self.usage.forms(key).values())
        return count or UNSEEN_COUNT

    def of(self, key):
        cost = round(COST_SCALE * math.log(self.total / self.count(key)))
        return min(MAX_COST, max(1, cost))
