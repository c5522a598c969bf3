#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The one Chinese text that every benchmark and the OpenCC agreement test read:
the Simplified Chinese manual pages of Debian's manpages-zh, in name order.
`pages()` is every page as it is (mostly ASCII markup); `prose()` keeps the
lines that are no formatting requests (no leading '.' or "'").

As a command, writes the text in one encoding (characters it lacks dropped),
optionally repeated to at most SIZE bytes and cut after its last line end:
  corpus.py [--prose] [--size SIZE] <gbk|big5|utf-8> <output>
"""
import argparse
import glob
import gzip
import os
import sys

MAN_DIR = "/usr/share/man/zh_CN"


def pages():
    """The text of every page (all of them are UTF-8)."""
    paths = sorted(glob.glob(os.path.join(MAN_DIR, "**", "*.gz"), recursive=True))
    if not paths:
        sys.exit(f"no manual pages under {MAN_DIR} (install manpages-zh)")
    return [gzip.open(path).read().decode("utf-8", errors="ignore") for path in paths]


def prose(texts):
    """The lines of `texts` that are no formatting requests, line ends kept."""
    return "".join(line for text in texts for line in text.splitlines(True)
                   if not line.startswith((".", "'")))


def encoded(text, encoding, size=None):
    """`text` in `encoding` without the characters it lacks; with a size,
    repeated to it and cut after the last line end, so that no character is
    cut in two."""
    block = text.encode(encoding, errors="ignore")
    if size is None:
        return block
    data = bytearray()
    while len(data) < size:
        data += block
    del data[size:]
    return bytes(data[:data.rfind(b"\n") + 1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--prose", action="store_true")
    parser.add_argument("--size", type=int)
    parser.add_argument("encoding", choices=("gbk", "big5", "utf-8"))
    parser.add_argument("output")
    args = parser.parse_args()
    texts = pages()
    data = encoded(prose(texts) if args.prose else "".join(texts), args.encoding, args.size)
    if not data:
        sys.exit("corpus: empty text")
    with open(args.output, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
