// SPDX-License-Identifier: GPL-3.0-or-later
/* Reproducible mixed sequences for the comparison with Windows: broken and
 * valid double-byte or UTF-8 text, surrogates, NULs, in buffers of every size
 * from none to more than enough. Plain C, shared by the Win32 dump program and
 * the tests, so that both sides build exactly the same calls. */
#ifndef ZORVANE_TESTS_NLS_RANDOM_SEQUENCES_H
#define ZORVANE_TESTS_NLS_RANDOM_SEQUENCES_H

enum {
  kSequenceCount = 4000,
  kSequenceMaxLength = 12,
  /* Output slots recorded: the largest capacity plus room for an overrun. */
  kSequenceSlots = 3 * kSequenceMaxLength + 4,
  kSequenceSentinel = 0xCC,
  kSequenceUtf8 = 65001,
  /* MB_ERR_INVALID_CHARS and WC_ERR_INVALID_CHARS, which UTF-8 calls pass half the time. */
  kSequenceDecodeErrorFlag = 0x8,
  kSequenceEncodeErrorFlag = 0x80
};

/* One reading call: bytes, the length passed (-1: up to the NUL that follows
 * the bytes), the capacity in units (0: sizing, no buffer) and the flags. */
typedef struct DecodeSequence {
  unsigned char bytes[kSequenceMaxLength + 1];
  int length;
  int capacity;
  unsigned flags;
} DecodeSequence;

/* One writing call; default_char is empty for none, used_flag says whether
 * lpUsedDefaultChar is passed. */
typedef struct EncodeSequence {
  unsigned short units[kSequenceMaxLength + 1];
  int length;
  int capacity;
  char default_char[3];
  int used_flag;
  unsigned flags;
} EncodeSequence;

/* One record of the dump: return value, last error, used flag, the buffer. */
typedef struct SequenceRecord {
  int ret;
  unsigned error;
  int used;
  unsigned short slots[kSequenceSlots];
} SequenceRecord;

/* Both sides read and write the records as they lie in memory. */
#ifdef __cplusplus
static_assert(sizeof(SequenceRecord) == 12 + 2 * kSequenceSlots, "record layout");
#else
_Static_assert(sizeof(SequenceRecord) == 12 + 2 * kSequenceSlots, "record layout");
#endif

static unsigned SequenceNext(unsigned* state) {
  *state = *state * 1103515245u + 12345u;
  return (*state >> 16) & 0x7FFFu;
}

static unsigned SequenceBelow(unsigned* state, unsigned bound) {
  return SequenceNext(state) % bound;
}

/* Bytes of double-byte text, whole or broken. */
static unsigned char DoubleByteTextByte(unsigned* state) {
  unsigned kind = SequenceBelow(state, 10);
  if (kind < 4) return (unsigned char)(0x81 + SequenceBelow(state, 0x7E)); /* lead range */
  if (kind < 7) return (unsigned char)(0x40 + SequenceBelow(state, 0xBF)); /* trail range */
  if (kind < 8) return 0;
  if (kind < 9) return (unsigned char)(0x20 + SequenceBelow(state, 0x60));
  return (unsigned char)SequenceBelow(state, 256);
}

/* Writes one piece of UTF-8 text at bytes[at..count): a character of every
 * length, whole or cut short, a surrogate, a byte that starts nothing, an
 * overlong or too large form; returns where it ends. */
static int Utf8Piece(unsigned* state, unsigned char* bytes, int at, int count) {
  unsigned char piece[4];
  int length = 1, i;
  unsigned kind = SequenceBelow(state, 10);
  if (kind < 4) {
    unsigned v, which = SequenceBelow(state, 3);
    if (which == 0) {
      v = 0x80 + SequenceBelow(state, 0x780);
    } else if (which == 1) {
      v = 0x800 + SequenceBelow(state, 0xF800); /* surrogates among them */
    } else {
      v = 0x10000 + SequenceBelow(state, 0x8000) * 0x20 + SequenceBelow(state, 0x20);
    }
    if (v < 0x800) {
      piece[0] = (unsigned char)(0xC0 | v >> 6);
      length = 2;
    } else if (v < 0x10000) {
      piece[0] = (unsigned char)(0xE0 | v >> 12);
      piece[1] = (unsigned char)(0x80 | (v >> 6 & 0x3F));
      length = 3;
    } else {
      piece[0] = (unsigned char)(0xF0 | v >> 18);
      piece[1] = (unsigned char)(0x80 | (v >> 12 & 0x3F));
      piece[2] = (unsigned char)(0x80 | (v >> 6 & 0x3F));
      length = 4;
    }
    piece[length - 1] = (unsigned char)(0x80 | (v & 0x3F));
    if (SequenceBelow(state, 4) == 0) length -= 1 + (int)SequenceBelow(state, (unsigned)length - 1);
  } else if (kind < 5) {
    static const unsigned char leads[] = {0xC0, 0xC1, 0xE0, 0xED, 0xF0, 0xF4, 0xF5, 0xFF};
    piece[0] = leads[SequenceBelow(state, 8)];
    for (i = 1; i < 4; ++i) piece[i] = (unsigned char)(0x80 + SequenceBelow(state, 0x40));
    length = 1 + (int)SequenceBelow(state, 4);
  } else if (kind < 6) {
    piece[0] = (unsigned char)(0x80 + SequenceBelow(state, 0x40));
  } else if (kind < 7) {
    piece[0] = 0;
  } else if (kind < 9) {
    piece[0] = (unsigned char)(0x20 + SequenceBelow(state, 0x60));
  } else {
    piece[0] = (unsigned char)SequenceBelow(state, 256);
  }
  for (i = 0; i < length && at < count; ++i) bytes[at++] = piece[i];
  return at;
}

static void MakeDecodeSequence(unsigned* state, unsigned code_page, DecodeSequence* s) {
  int i, count = 1 + (int)SequenceBelow(state, kSequenceMaxLength);
  for (i = 0; i <= kSequenceMaxLength; ++i) s->bytes[i] = 0;
  s->length = SequenceBelow(state, 4) == 0 ? -1 : count;
  s->flags = 0;
  if (code_page == kSequenceUtf8) {
    for (i = 0; i < count;) i = Utf8Piece(state, s->bytes, i, count);
    if (SequenceBelow(state, 2) == 0) s->flags = kSequenceDecodeErrorFlag;
  } else {
    for (i = 0; i < count; ++i) s->bytes[i] = DoubleByteTextByte(state);
  }
  s->capacity = (int)SequenceBelow(state, (unsigned)count + 2);
}

static void MakeEncodeSequence(unsigned* state, unsigned code_page, EncodeSequence* s) {
  int i, count = 1 + (int)SequenceBelow(state, kSequenceMaxLength);
  unsigned kind;
  for (i = 0; i <= kSequenceMaxLength; ++i) s->units[i] = 0;
  s->length = SequenceBelow(state, 4) == 0 ? -1 : count;
  for (i = 0; i < count; ++i) {
    unsigned u;
    kind = SequenceBelow(state, 10);
    if (kind < 3) {
      u = 0x4E00 + SequenceBelow(state, 0x51A6); /* CJK ideographs */
    } else if (kind < 5) {
      u = 0xD800 + SequenceBelow(state, 0x800); /* surrogates, paired or not */
    } else if (kind < 6) {
      u = 0;
    } else if (kind < 7) {
      u = 0x20 + SequenceBelow(state, 0x60);
    } else if (kind < 8) {
      u = 0xA0 + SequenceBelow(state, 0x1E0); /* Latin letters with best fits */
    } else if (kind < 9) {
      u = 0xFF00 + SequenceBelow(state, 0xF0); /* full and half width forms */
    } else {
      u = SequenceBelow(state, 0x8000) * 2 + SequenceBelow(state, 2);
    }
    s->units[i] = (unsigned short)u;
    /* In UTF-8 a pair is one character: give it its partner now and then. */
    if (code_page == kSequenceUtf8 && u >= 0xD800 && u <= 0xDBFF && i + 1 < count &&
        SequenceBelow(state, 2) == 0) {
      s->units[++i] = (unsigned short)(0xDC00 + SequenceBelow(state, 0x400));
    }
  }
  /* Up to three bytes a unit in UTF-8, two in the double-byte code pages. */
  s->capacity =
      (int)SequenceBelow(state, (code_page == kSequenceUtf8 ? 3u : 2u) * (unsigned)count + 2);
  kind = SequenceBelow(state, 4);
  s->default_char[0] = s->default_char[1] = s->default_char[2] = 0;
  if (kind == 1) {
    s->default_char[0] = '*';
  } else if (kind == 2) {
    s->default_char[0] = (char)0xA1; /* a double-byte default in 936, 949 and 950 */
    s->default_char[1] = (char)0xBC;
  }
  s->used_flag = (int)SequenceBelow(state, 2);
  s->flags = 0;
  if (code_page == kSequenceUtf8 && SequenceBelow(state, 2) == 0)
    s->flags = kSequenceEncodeErrorFlag;
}

#endif
