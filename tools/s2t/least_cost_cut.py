# SPDX-License-Identifier: GPL-3.0-or-later
"""The cut the mapping makes, done plainly in Python: the text is cut into the
pieces (phrases of the table, single characters) of least total cost, computed
from right to left with the longest piece winning a tie, and each piece writes
its target (a character alone its character-table form). Tuning the tables
with it shows what the program will do without building it; the quality
benchmark checks that the two agree."""


class LeastCostCut:
    def __init__(self, phrases, character_costs, characters):
        """phrases: {key: (target, cost)}; character_costs: {character: cost} (a
        character without one is in no phrase); characters: {key: target}."""
        self.phrases = phrases
        self.character_costs = character_costs
        self.characters = characters
        self.longest = max(map(len, phrases), default=1)
        self.prefixes = {k[:i] for k in phrases for i in range(2, len(k))}

    def cut(self, text):
        """The pieces of the cheapest cut, from the left."""
        n = len(text)
        best, length = [0] * (n + 1), [1] * (n + 1)
        for i in range(n - 1, -1, -1):
            best[i] = self.character_costs.get(text[i], 0) + best[i + 1]
            for j in range(i + 2, min(n, i + self.longest) + 1):
                piece = text[i:j]
                if piece in self.phrases:
                    cost = self.phrases[piece][1] + best[j]
                    if cost <= best[i]:
                        best[i], length[i] = cost, j - i
                elif piece not in self.prefixes:
                    break
        pieces, i = [], 0
        while i < n:
            pieces.append(text[i:i + length[i]])
            i += length[i]
        return pieces

    def convert(self, text):
        return "".join(self.phrases[p][0] if len(p) > 1 else self.characters.get(p, p)
                       for p in self.cut(text))


def read_tables(directory):
    """The cut that the tables of data/s2t/ in directory describe, read and
    checked as the build reads them."""
    import os
    from compile_s2t_tables import read_characters, read_costs, read_phrases
    characters = dict(read_characters(os.path.join(directory, "characters.txt")))
    phrases = {k: (t, c) for k, t, c in read_phrases(os.path.join(directory, "phrases.txt"))}
    costs = dict(read_costs(os.path.join(directory, "character_costs.txt")))
    return LeastCostCut(phrases, costs, characters)
