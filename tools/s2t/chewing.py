# SPDX-License-Identifier: GPL-3.0-or-later
"""Reader of libchewing's phrase dictionary (Debian libchewing3-data, in
/usr/share/libchewing): every phrase with how often Taiwan text uses it.

The layout, as the files show it:
  dictionary.dat  the phrases, UTF-8, each ended by a NUL byte.
  index_tree.dat  a tree of 8-byte nodes indexed from 0, node 0 the root. A node
                  is a little-endian 16-bit key, then two little-endian 24-bit
                  numbers. An inner node (key not 0, or the root) holds one
                  syllable and the index range [first, end) of its children; the
                  path of syllables from the root spells the reading. A leaf
                  (key 0) is a phrase of that reading: the byte offset of its text
                  in dictionary.dat, then its frequency. A phrase with several
                  readings has a leaf under each.
Single characters are listed with frequency 0; only phrases carry counts.
"""
import os

NODE_SIZE = 8
DEFAULT_DIR = "/usr/share/libchewing"


def _node(tree, index):
    base = index * NODE_SIZE
    return (int.from_bytes(tree[base:base + 2], "little"),
            int.from_bytes(tree[base + 2:base + 5], "little"),
            int.from_bytes(tree[base + 5:base + 8], "little"))


def read_leaves(directory=DEFAULT_DIR):
    """Yields (phrase, frequency) for every leaf, a phrase once per reading.
    Raises ValueError where the files do not have the layout above."""
    with open(os.path.join(directory, "index_tree.dat"), "rb") as f:
        tree = f.read()
    with open(os.path.join(directory, "dictionary.dat"), "rb") as f:
        text = f.read()
    if not tree or len(tree) % NODE_SIZE:
        raise ValueError("index_tree.dat: not a whole number of 8-byte nodes")
    count = len(tree) // NODE_SIZE
    visited = bytearray(count)
    pending = [0]
    while pending:
        index = pending.pop()
        if visited[index]:
            raise ValueError(f"index_tree.dat: node {index} is reached twice")
        visited[index] = 1
        key, first, second = _node(tree, index)
        if index and not key:
            offset, frequency = first, second
            end = text.find(b"\0", offset)
            if end <= offset or (offset and text[offset - 1]):
                raise ValueError(f"index_tree.dat: leaf {index} points into no phrase")
            yield text[offset:end].decode("utf-8"), frequency
            continue
        if not first < second <= count or first <= index:
            raise ValueError(f"index_tree.dat: node {index} has children {first}..{second}")
        pending.extend(range(second - 1, first - 1, -1))
    if not all(visited):
        raise ValueError("index_tree.dat: some nodes hang in no tree")


def read_phrases(directory=DEFAULT_DIR):
    """Returns {phrase: frequency} for phrases of two or more characters, the
    frequencies of a phrase's readings added up."""
    phrases = {}
    for phrase, frequency in read_leaves(directory):
        if len(phrase) >= 2:
            phrases[phrase] = phrases.get(phrase, 0) + frequency
    return phrases
