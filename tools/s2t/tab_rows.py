# SPDX-License-Identifier: GPL-3.0-or-later
"""Rows of the tab-separated text files of the Simplified-to-Traditional data
and its tests: blank lines and lines that begin with # are left out."""


def tab_rows(path):
    """Yields (line number, fields) for each row of the UTF-8 file at path."""
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield number, line.split("\t")
