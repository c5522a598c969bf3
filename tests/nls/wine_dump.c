// SPDX-License-Identifier: GPL-3.0-or-later
/* Win32 program that records what the system's MultiByteToWideChar and
 * WideCharToMultiByte give, for comparison with our own layer.
 *
 * Usage: wine_dump.exe <code page>...   (writes into the current directory)
 *
 * cpNNN.bin holds fixed records of four little-endian 16-bit words
 * {return value, first two units or bytes, used flag}, in this order (bytes
 * two to a word, the first in the low byte):
 *   256    every single byte, read with length 1;
 *   65536  every byte pair (lead * 256 + trail), read with length 2;
 *   65536  every BMP unit written with flags 0 and lpUsedDefaultChar;
 *   65536  the same without lpUsedDefaultChar (used flag 0);
 *   65536  the same with WC_NO_BEST_FIT_CHARS and lpUsedDefaultChar.
 * Reading uses a buffer of four units, writing one of eight bytes, so that
 * a unit's four bytes of UTF-8 are all recorded.
 *
 * seqNNN.bin holds kSequenceCount SequenceRecord structures for the reading
 * calls of random_sequences.h, then as many for the writing calls, the random
 * state starting at the code page number for each.
 *
 * cases.txt holds one line per entry of conversion_cases.h:
 *   name return last-error used buffer...
 * where the buffer is every unit or byte of the output buffer in hex, the
 * buffer being the capacity plus four, filled beforehand with CC or CCCC. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include "conversion_cases.h"
#include "random_sequences.h"

enum { kSlack = 4, kMaxSequence = 64 };

/* Opens a file to write, or ends the program saying which it could not. */
static FILE* Create(const char* name, const char* mode) {
  FILE* out = fopen(name, mode);
  if (out == NULL) {
    fprintf(stderr, "cannot write %s\n", name);
    exit(1);
  }
  return out;
}

static void Finish(FILE* out, const char* name) {
  if (fclose(out) != 0) {
    fprintf(stderr, "cannot write %s\n", name);
    exit(1);
  }
}

static void PutRecord(FILE* out, int ret, unsigned a, unsigned b, int used) {
  unsigned short words[4];
  words[0] = (unsigned short)ret;
  words[1] = (unsigned short)a;
  words[2] = (unsigned short)b;
  words[3] = (unsigned short)used;
  fwrite(words, sizeof words, 1, out);
}

/* Two bytes as one word, the first in the low byte. */
static unsigned Bytes(const unsigned char* two) { return two[0] | (unsigned)two[1] << 8; }

static void DumpCodePage(UINT code_page) {
  char name[32];
  unsigned lead, trail, unit;
  FILE* out;
  snprintf(name, sizeof name, "cp%u.bin", code_page);
  out = Create(name, "wb");
  for (lead = 0; lead < 256; ++lead) {
    char in[1];
    WCHAR wide[4] = {0, 0, 0, 0};
    int ret;
    in[0] = (char)lead;
    ret = MultiByteToWideChar(code_page, 0, in, 1, wide, 4);
    PutRecord(out, ret, wide[0], wide[1], 0);
  }
  for (lead = 0; lead < 256; ++lead) {
    for (trail = 0; trail < 256; ++trail) {
      char in[2];
      WCHAR wide[4] = {0, 0, 0, 0};
      int ret;
      in[0] = (char)lead;
      in[1] = (char)trail;
      ret = MultiByteToWideChar(code_page, 0, in, 2, wide, 4);
      PutRecord(out, ret, wide[0], wide[1], 0);
    }
  }
  for (unit = 0; unit < 0x10000; ++unit) {
    WCHAR in = (WCHAR)unit;
    unsigned char bytes[8] = {0};
    BOOL used = CASE_USED_UNTOUCHED;
    int ret = WideCharToMultiByte(code_page, 0, &in, 1, (char*)bytes, 8, NULL, &used);
    PutRecord(out, ret, Bytes(bytes), Bytes(bytes + 2), used);
  }
  for (unit = 0; unit < 0x10000; ++unit) {
    WCHAR in = (WCHAR)unit;
    unsigned char bytes[8] = {0};
    int ret = WideCharToMultiByte(code_page, 0, &in, 1, (char*)bytes, 8, NULL, NULL);
    PutRecord(out, ret, Bytes(bytes), Bytes(bytes + 2), 0);
  }
  for (unit = 0; unit < 0x10000; ++unit) {
    WCHAR in = (WCHAR)unit;
    unsigned char bytes[8] = {0};
    BOOL used = CASE_USED_UNTOUCHED;
    int ret =
        WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, &in, 1, (char*)bytes, 8, NULL, &used);
    PutRecord(out, ret, Bytes(bytes), Bytes(bytes + 2), used);
  }
  Finish(out, name);
}

static void DumpSequences(UINT code_page) {
  char name[32];
  unsigned state = code_page;
  int n, i;
  FILE* out;
  snprintf(name, sizeof name, "seq%u.bin", code_page);
  out = Create(name, "wb");
  for (n = 0; n < kSequenceCount; ++n) {
    DecodeSequence s;
    SequenceRecord r;
    WCHAR buffer[kSequenceSlots];
    MakeDecodeSequence(&state, code_page, &s);
    for (i = 0; i < kSequenceSlots; ++i) buffer[i] = 0xCCCC;
    SetLastError(CASE_ERROR_UNTOUCHED);
    r.ret = MultiByteToWideChar(code_page, s.flags, (const char*)s.bytes, s.length,
                                s.capacity ? buffer : NULL, s.capacity);
    r.error = (unsigned)GetLastError();
    r.used = 0;
    for (i = 0; i < kSequenceSlots; ++i) r.slots[i] = buffer[i];
    fwrite(&r, sizeof r, 1, out);
  }
  for (n = 0; n < kSequenceCount; ++n) {
    EncodeSequence s;
    SequenceRecord r;
    unsigned char buffer[kSequenceSlots];
    BOOL used = CASE_USED_UNTOUCHED;
    MakeEncodeSequence(&state, code_page, &s);
    for (i = 0; i < kSequenceSlots; ++i) buffer[i] = kSequenceSentinel;
    SetLastError(CASE_ERROR_UNTOUCHED);
    r.ret = WideCharToMultiByte(
        code_page, s.flags, (const WCHAR*)s.units, s.length, s.capacity ? (char*)buffer : NULL,
        s.capacity, s.default_char[0] ? s.default_char : NULL, s.used_flag ? &used : NULL);
    r.error = (unsigned)GetLastError();
    r.used = s.used_flag ? used : -1;
    for (i = 0; i < kSequenceSlots; ++i) r.slots[i] = buffer[i];
    fwrite(&r, sizeof r, 1, out);
  }
  Finish(out, name);
}

/* Reads hex numbers separated by spaces into values; returns how many. */
static int ParseHex(const char* text, unsigned* values) {
  int count = 0;
  char* end;
  while (count < kMaxSequence) {
    unsigned long value = strtoul(text, &end, 16);
    if (end == text) break;
    values[count++] = (unsigned)value;
    text = end;
  }
  return count;
}

static void RunCase(FILE* out, const ConversionCase* c) {
  unsigned values[kMaxSequence];
  int count = 0, ret, i;
  int slots = (c->capacity > 0 ? c->capacity : 0) + kSlack;
  int is_null = strcmp(c->input, CASE_NULL) == 0;
  BOOL used = CASE_USED_UNTOUCHED;
  BOOL* used_ptr = c->expected_used == CASE_NO_USED_FLAG ? NULL : &used;
  DWORD error;
  if (!is_null) count = ParseHex(c->input, values);

  SetLastError(CASE_ERROR_UNTOUCHED);
  if (!c->encode) {
    char in[kMaxSequence];
    WCHAR* buffer = (WCHAR*)malloc(sizeof(WCHAR) * (size_t)slots);
    for (i = 0; i < count; ++i) in[i] = (char)values[i];
    for (i = 0; i < slots; ++i) buffer[i] = 0xCCCC;
    ret = MultiByteToWideChar(c->code_page, c->flags, is_null ? NULL : in, c->length,
                              c->null_output ? NULL : buffer, c->capacity);
    error = GetLastError();
    fprintf(out, "%s %d %lu %d", c->name, ret, (unsigned long)error, used_ptr ? used : -1);
    for (i = 0; i < slots; ++i) fprintf(out, " %04X", buffer[i]);
    free(buffer);
  } else {
    WCHAR in[kMaxSequence];
    char default_char[4] = {0, 0, 0, 0};
    unsigned char* buffer = (unsigned char*)malloc((size_t)slots);
    int has_default = strcmp(c->default_char, CASE_NULL) != 0;
    if (has_default) {
      unsigned def[kMaxSequence];
      int n = ParseHex(c->default_char, def);
      for (i = 0; i < n && i < 3; ++i) default_char[i] = (char)def[i];
    }
    for (i = 0; i < count; ++i) in[i] = (WCHAR)values[i];
    for (i = 0; i < slots; ++i) buffer[i] = 0xCC;
    ret = WideCharToMultiByte(c->code_page, c->flags, is_null ? NULL : in, c->length,
                              c->null_output ? NULL : (char*)buffer, c->capacity,
                              has_default ? default_char : NULL, used_ptr);
    error = GetLastError();
    fprintf(out, "%s %d %lu %d", c->name, ret, (unsigned long)error, used_ptr ? used : -1);
    for (i = 0; i < slots; ++i) fprintf(out, " %02X", buffer[i]);
    free(buffer);
  }
  fprintf(out, "\n");
}

int main(int argc, char** argv) {
  FILE* cases;
  size_t i;
  int arg;
  for (arg = 1; arg < argc; ++arg) {
    DumpCodePage((UINT)strtoul(argv[arg], NULL, 10));
    DumpSequences((UINT)strtoul(argv[arg], NULL, 10));
  }
  cases = Create("cases.txt", "w");
  for (i = 0; i < sizeof kConversionCases / sizeof kConversionCases[0]; ++i) {
    RunCase(cases, &kConversionCases[i]);
  }
  Finish(cases, "cases.txt");
  return 0;
}
