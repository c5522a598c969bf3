#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the best-fit characters that Windows writes for a single-byte code
page and that ICU's table lacks, as divergence lines for make_codepage_data.

The facts come from observing Windows' behaviour as Wine implements it: the
dump written by tests/nls/wine_dump.exe (flags 0, every BMP unit). Only
entries that Windows writes without reporting a default character are taken.

Usage: extract_best_fit.py <cpNNN.bin from wine_dump> <cpNNN.txt generated
       from ICU alone, with no divergence file> <wine program> <output>
"""
import struct
import subprocess
import sys

SINGLES, PAIRS, UNITS = 256, 65536, 65536


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    dump_path, icu_path, wine, out_path = sys.argv[1:]
    wine_version = subprocess.run([wine, "--version"], check=True, capture_output=True,
                                  text=True).stdout.split()[0].removeprefix("wine-")
    with open(dump_path, "rb") as f:
        data = f.read()
    records = list(struct.iter_unpack("<4H", data))
    if len(records) != SINGLES + PAIRS + 3 * UNITS:
        sys.exit(f"{dump_path}: unexpected size")
    encoded = records[SINGLES + PAIRS:SINGLES + PAIRS + UNITS]
    icu = set()
    default_char = None
    with open(icu_path, encoding="ascii") as f:
        for line in f:
            fields = line.split()
            if fields[:1] == ["e"]:
                icu.add(int(fields[1], 16))
            elif fields[:1] == ["default_char"]:
                default_char = int(fields[1], 16)
    if default_char is None or default_char > 0xFF:
        sys.exit(f"{icu_path}: not a single-byte table")
    lines = [
        "# Best-fit characters of this code page that ICU lacks: what Windows",
        f"# writes for them, observed under Wine {wine_version} (WideCharToMultiByte, flags 0,",
        "# each BMP unit on its own) by tools/codepages/extract_best_fit.py;",
        "# regenerate with the target regen-best-fit (ZORVANE_WINE_TESTS=ON).",
    ]
    for unit, (ret, byte, _, used) in enumerate(encoded):
        if unit in icu or ret != 1 or used != 0 or byte == default_char:
            continue
        lines.append(f"encode U+{unit:04X} -> {byte:02X} : Windows best fit"
                     f" (observed under Wine {wine_version})")
    with open(out_path, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
