#!/bin/sh
# Writes the benchmark texts: the Chinese manual pages (manpages-zh) as GBK,
# and as Big5 for the UTF-16 -> cp950 run (characters a code page lacks are
# dropped, so that every converter reads clean text).
# Usage: make_corpus.sh <gbk output> <big5 output>
set -eu
pages=$(LC_ALL=C ls /usr/share/man/zh_CN/man*/*.gz)
[ -n "$pages" ] || { echo "no pages in /usr/share/man/zh_CN (install manpages-zh)" >&2; exit 1; }
# iconv -c exits 1 whenever it dropped a character; the size check below is the real test.
# shellcheck disable=SC2086
zcat $pages | iconv -f UTF-8 -t GBK -c > "$1" || true
# shellcheck disable=SC2086
zcat $pages | iconv -f UTF-8 -t BIG5 -c > "$2" || true
[ -s "$1" ] && [ -s "$2" ] || { echo "empty corpus" >&2; exit 1; }
