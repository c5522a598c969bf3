"""The cost of a piece of the cut: COST_SCALE x -ln of its relative frequency,
so that the cheapest cut is the likeliest sequence of words.

Frequencies are rime-essay's (by Simplified spelling, characters included).
A phrase rime-essay lacks but Chewing knows is counted at CHEWING_WEIGHT times
Chewing's frequency (Chewing counts a smaller text), and a piece neither knows
at UNSEEN_COUNT."""
import math

COST_SCALE = 100
CHEWING_WEIGHT = 1.0
UNSEEN_COUNT = 0.5
# Added to every piece: more makes fewer, longer pieces cheaper.
PIECE_COST = 0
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
            count = CHEWING_WEIGHT * sum(self.usage.forms(key).values())
        return count or UNSEEN_COUNT

    def of(self, key):
        cost = round(COST_SCALE * math.log(self.total / self.count(key))) + PIECE_COST
        return min(MAX_COST, max(1, cost))
