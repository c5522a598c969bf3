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
        self.character_phrases = {}  # the same, counting phrases instead of their frequency
        for phrase, frequency in phrases.items():
            key = simplified.get(phrase)
            if key is None or len(key) != len(phrase):
                continue
            forms = self.phrases.setdefault(key, {})
            forms[phrase] = forms.get(phrase, 0) + frequency
            for k, t in zip(key, phrase):
                counts = self.characters.setdefault(k, {})
                counts[t] = counts.get(t, 0) + frequency
                if frequency:
                    types = self.character_phrases.setdefault(k, {})
                    types[t] = types.get(t, 0) + 1

    def count(self, key, target):
        table = self.characters if len(key) == 1 else self.phrases
        return table.get(key, {}).get(target, 0)

    def forms(self, key):
        table = self.characters if len(key) == 1 else self.phrases
        return table.get(key, {})


    def phrase_count(self, character, target):
        return self.character_phrases.get(character, {}).get(target, 0)


def choose(usage, key, prior, candidates, min_count, ratio, phrase_share=1.0):
    """The form of key that Taiwan text uses most, among candidates (prior
    included): the prior unless another is used at least min_count times and
    more than ratio times as often as the prior. A character alone must also
    take that form in at least phrase_share times as many of Chewing's phrases
    as the prior, since a form that a few frequent phrases carry says little
    about the character in words the lexicon lacks. Returns (form, changed)."""
    best = max(candidates, key=lambda c: (usage.count(key, c), c == prior))
    best_count = usage.count(key, best)
    if best == prior or best_count < min_count or best_count <= ratio * usage.count(key, prior):
        return prior, False
    if len(key) == 1 and usage.phrase_count(key, best) < phrase_share * usage.phrase_count(key, prior):
        return prior, False
    return best, True
