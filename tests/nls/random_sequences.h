/* Reproducible mixed sequences for the comparison with Windows: broken and
 * valid double-byte text, surrogates, NULs, in buffers of every size from
 * none to more than enough. Plain C, shared by the Win32 dump program and the
 * tests, so that both sides build exactly the same calls. */
#ifndef ZORVANE_TESTS_NLS_RANDOM_SEQUENCES_H
#define ZORVANE_TESTS_NLS_RANDOM_SEQUENCES_H

enum {
  kSequenceCount = 4000,
  kSequenceMaxLength = 12,
  /* Output slots recorded: the largest capacity plus room for an overrun. */
  kSequenceSlots = 2 * kSequenceMaxLength + 4,
  kSequenceSentinel = 0xCC
};

/* One reading call: bytes, the length passed (-1: up to the NUL that follows
 * the bytes) and the capacity in units (0: sizing, no buffer). */
typedef struct DecodeSequence {
  unsigned char bytes[kSequenceMaxLength + 1];
  int length;
  int capacity;
} DecodeSequence;

/* One writing call; default_char is empty for none, used_flag says whether
 * lpUsedDefaultChar is passed. */
typedef struct EncodeSequence {
  unsigned short units[kSequenceMaxLength + 1];
  int length;
  int capacity;
  char default_char[3];
  int used_flag;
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

static void MakeDecodeSequence(unsigned* state, DecodeSequence* s) {
  int i, count = 1 + (int)SequenceBelow(state, kSequenceMaxLength);
  for (i = 0; i <= kSequenceMaxLength; ++i) s->bytes[i] = 0;
  s->length = SequenceBelow(state, 4) == 0 ? -1 : count;
  for (i = 0; i < count; ++i) {
    unsigned kind = SequenceBelow(state, 10);
    unsigned b;
    if (kind < 4) {
      b = 0x81 + SequenceBelow(state, 0x7E); /* lead range of the double-byte code pages */
    } else if (kind < 7) {
      b = 0x40 + SequenceBelow(state, 0xBF); /* trail range */
    } else if (kind < 8) {
      b = 0;
    } else if (kind < 9) {
      b = 0x20 + SequenceBelow(state, 0x60);
    } else {
      b = SequenceBelow(state, 256);
    }
    s->bytes[i] = (unsigned char)b;
  }
  s->capacity = (int)SequenceBelow(state, (unsigned)count + 2);
}

static void MakeEncodeSequence(unsigned* state, EncodeSequence* s) {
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
  }
  s->capacity = (int)SequenceBelow(state, 2u * (unsigned)count + 2);
  kind = SequenceBelow(state, 4);
  s->default_char[0] = s->default_char[1] = s->default_char[2] = 0;
  if (kind == 1) {
    s->default_char[0] = '*';
  } else if (kind == 2) {
    s->default_char[0] = (char)0xA1; /* a double-byte default in 936, 949 and 950 */
    s->default_char[1] = (char)0xBC;
  }
  s->used_flag = (int)SequenceBelow(state, 2);
}

#endif
