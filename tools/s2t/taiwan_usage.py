# SPDX-License-Identifier: GPL-3.0-or-later
"""Taiwan usage from Chewing's phrase frequencies: for a Simplified key, which
Traditional form Taiwan text writes and how often.

Chewing's phrases are brought to Simplified with OpenCC (t2s); every phrase
that keeps its length is evidence for its Simplified key, and each of its
characters for the character at the same place of the key."""


class Usage:
    def __init__(self, phrases, simplified):
        """phrases: {Traditional phrase: frequency}; simplified: {Traditional
        phrase: its Simplified spelling}."""
        self.phrases = {}     # Simplified key -> {Traditional form: frequency}
        self.characters = {}  # Simplified character -> {Traditional character: frequency}
        for phrase, frequency in phrases.items():
            key = simplified.get(phrase)
            if key is None or len(key) != len(phrase):
                continue
            forms = self.phrases.setdefault(key, {})
            forms[phrase] = forms.get(phrase, 0) + frequency
            for k, t in zip(key, phrase):
                counts = self.characters.setdefault(k, {})
                counts[t] = counts.get(t, 0) + frequency

    def count(self, key, target):
        table = self.characters if len(key) == 1 else self.phrases
        return table.get(key, {}).get(target, 0)

    def forms(self, key):
        table = self.characters if len(key) == 1 else self.phrases
        return table.get(key, {})


def choose(usage, key, prior, candidates, min_count, ratio):
    """The form of key that Taiwan text uses most, among candidates (prior
    included): the prior unless another is used at least min_count times and
    more than ratio times as often as the prior. Returns (form, changed)."""
    best = max(candidates, key=lambda c: (usage.count(key, c), c == prior))
    best_count = usage.count(key, best)
    if best != prior and best_count >= min_count and best_count > ratio * usage.count(key, prior):
        return best, True
    return prior, False
