// SPDX-License-Identifier: GPL-3.0-or-later
/* Edge cases of MultiByteToWideChar and WideCharToMultiByte, with the results
 * Windows gives for them (as Wine 8.0 shows). Plain C, so that the Win32 dump
 * program runs the same cases under Wine that the tests replay on our layer.
 *
 * Byte and unit sequences are written in hex, separated by spaces: bytes as
 * two digits, UTF-16 units as four.
 *
 * Two things Wine does with UTF-8 are faults that lose text, so ours does not
 * follow them and no case here shows them (utf8_wine_faults.h names them). */
#ifndef ZORVANE_TESTS_NLS_CONVERSION_CASES_H
#define ZORVANE_TESTS_NLS_CONVERSION_CASES_H

/* In place of an input, output or default character: pass a null pointer. */
#define CASE_NULL "null"
/* Last error set before each call; expected when the call leaves it alone. */
#define CASE_ERROR_UNTOUCHED 0x5EA1u
/* lpUsedDefaultChar: not passed, or passed holding this value before the call. */
#define CASE_NO_USED_FLAG (-1)
// Neither 0 nor 1, the two values a call stores, so any store into the flag shows. Calls refused
// for their arguments must leave 7 in place, as encode_length_zero does, while a call that runs
// out of room has already stored its answer: encode_too_small_still_reports_used expects 1
// together with error 122.
#define CASE_USED_UNTOUCHED 7

// One call with its arguments, followed by all that can be seen of its outcome: return value,
// output, last error and used flag. The rows below fill the fields by position, so a new or moved
// field means changing every row. Several neighbours are plain ints, such as length and capacity,
// and swapping them would still compile. The replay test gives the output buffer the capacity plus
// four sentinel slots and compares every slot, so a write beyond expected_output fails even when
// the return value is right.
typedef struct ConversionCase {
  // Becomes the last part of the GoogleTest name, so it must be unique in the table and hold only
  // letters, digits and underscores. The prefixes decode_, encode_ and utf8_ let a test filter
  // pick out one group.
  const char* name;
  // Passed on unchanged. 12345 serves as a page that does not exist and is refused with 87. That
  // check comes before the one on flags: with 12345 and the unknown flag 0x100 together, the error
  // is 87 and not 1004.
  unsigned code_page;
  // Also decides how the hex is read. With 0 the input is parsed as bytes and expected_output as
  // UTF-16 units, with 1 the other way round. Rows with 0 carry CASE_NULL and CASE_NO_USED_FLAG in
  // the two fields that only writing uses, since MultiByteToWideChar has no such parameters.
  int encode; /* 0: MultiByteToWideChar, 1: WideCharToMultiByte */
  // The bits mean different things in each direction. For UTF-8, 8 when reading and 0x80 when
  // writing turn ill-formed text into error 1113. 0x400 turns best fit off when writing: U+0100 in
  // 1252 gives 41 without it and the default 3F with it. The unknown bits, 0x100 for reading and
  // 0x8000 for writing, give 1004, but a length of zero is noticed first and gives 87.
  unsigned flags;
  // Nothing is appended to this. The replay parses it into a buffer of exactly its size, so a row
  // with a negative length must spell out its own 00 or 0000, or the call would read past the end.
  // Elements after the terminator, like the 43 in "41 42 00 43", show that reading stops there.
  // CASE_NULL passes a null pointer, which is not the same as an empty string.
  const char* input;
  // Counts bytes when reading and units when writing. Any negative value, not just -1, reads up to
  // and including the terminator: -2 on "41 00" returns 2. A positive value goes straight past
  // zeros, so 3 on "41 00 42" returns 3, and it must not be larger than the number of elements in
  // input. Zero is an invalid call and gives 87.
  int length;   /* cbMultiByte / cchWideChar as passed */
  // Counts units when reading and bytes when writing. Zero asks for the size only, and nothing is
  // written even if a buffer is given; a negative value gives 87. When room runs out the call
  // returns 0 with error 122, but what fitted stays in the buffer: three times 7C21 into 5 bytes
  // leaves C2 B2 C2 B2 and the fifth byte untouched, as a double byte is never split. Reading
  // UTF-8 is different: F0 9F 98 80 41 with room for one unit leaves the high surrogate D83D
  // alone.
  int capacity; /* cchWideChar / cbMultiByte as passed */
  // Nonzero passes a null buffer whatever the capacity. With capacity 0 that is the usual sizing
  // call, with capacity 8 it is an error, 87. Such rows need an empty expected_output, because the
  // replay still checks its own sentinel buffer, which the call never received.
  int null_output;
  // The replay adds the terminating zero. With CASE_NULL a unit that the code page lacks becomes
  // 3F. Two bytes are allowed and count in full: AC00 AC00 with "A1 BC" needs 4 bytes, and a
  // single AC00 with room for 1 byte writes nothing and fails with 122. UTF-8 ignores the
  // character given, so DE00 still becomes EF BF BD when 2A is passed.
  const char* default_char; /* lpDefaultChar bytes, or CASE_NULL */
  // Units or bytes needed or written, with the terminator counted when the length is negative:
  // 7C21 0041 0000 in 950 takes 2 + 1 + 1 = 4. It has to be stated apart from expected_output,
  // because the two often disagree. Sizing returns a count and writes nothing, while a failed call
  // returns 0 though it may have written: "41 80 42" under the UTF-8 error flag writes three units
  // and still returns 0.
  int expected_return;
  /* Everything written; the rest of the buffer (and past it) must stay untouched. */
  const char* expected_output;
  // In these rows 87 goes with a refused argument, 1004 with an unknown flag, 122 with too little
  // room and 1113 with ill-formed UTF-8 text under the error flag. Too little room wins over
  // ill-formed text, even when the bad byte comes first: "80 41 42" with room for one unit writes
  // FFFD and gives 122, not 1113.
  unsigned expected_error;
  // 1 once a default has been used, else 0. A 3F that was in the text leaves it 0, but FF1F, which
  // best fit turns into 3F in 1252, sets it. When room runs out in a table code page, the flag
  // tells what happened up to that point: AC00 7C21 into 2 bytes gives 1, while 7C21 AC00 gives 0
  // because AC00 was never reached. UTF-8 clears it on failure instead: DE00 7B80 into 4 bytes
  // writes EF BF BD and still gives 0.
  int expected_used; /* CASE_NO_USED_FLAG when lpUsedDefaultChar is not passed */
} ConversionCase;

// These three short names serve the table alone and are undefined after it, so that they cannot
// clash with names in a file that includes this header. In a reading row this one is mere filler.
#define NO_DEFAULT CASE_NULL
// Goes with success: each row that has it expects a nonzero return, and each row that returns 0
// names an error code instead.
#define UNTOUCHED CASE_ERROR_UNTOUCHED
// In a writing row this passes a null lpUsedDefaultChar, which must not change the output:
// encode_caller_default_without_used_flag still writes the caller's 23.
#define NO_FLAG CASE_NO_USED_FLAG

// Being static, the table is copied into each file that includes it, so C and C++ programs can
// both use it without a clash when linking. The replay runs through the whole array, so a new row
// is a new test. Two rules for broken input are easy to upset. In a double-byte page a lead byte
// swallows a bad trail, so 81 20 41 gives 003F 0041, but never a zero: C4 00 41 gives 003F 0000
// 0041. In UTF-8 the surrogate ED A0 80 gives two FFFD, one for ED A0 and one for the stray 80.
static const ConversionCase kConversionCases[] = {
    /* Reading: lengths and sizing. */
    {"decode_minus_one_includes_nul", 936, 0, 0, "41 42 00 43", -1, 8, 0, NO_DEFAULT, 3,
     "0041 0042 0000", UNTOUCHED, NO_FLAG},
    {"decode_other_negative_length_reads_to_nul", 936, 0, 0, "41 00", -2, 8, 0, NO_DEFAULT, 2,
     "0041 0000", UNTOUCHED, NO_FLAG},
    {"decode_explicit_length_passes_nul", 936, 0, 0, "41 00 42", 3, 8, 0, NO_DEFAULT, 3,
     "0041 0000 0042", UNTOUCHED, NO_FLAG},
    {"decode_sizing_minus_one", 936, 0, 0, "C4 E3 BA C3 00", -1, 0, 1, NO_DEFAULT, 3, "", UNTOUCHED,
     NO_FLAG},
    {"decode_sizing_with_buffer_given", 936, 0, 0, "C4 E3 BA C3", 4, 0, 0, NO_DEFAULT, 2, "",
     UNTOUCHED, NO_FLAG},
    {"decode_exact_fit", 936, 0, 0, "C4 E3 BA C3 41", 5, 3, 0, NO_DEFAULT, 3, "4F60 597D 0041",
     UNTOUCHED, NO_FLAG},
    {"decode_too_small_writes_what_fits", 936, 0, 0, "C4 E3 BA C3 41", 5, 2, 0, NO_DEFAULT, 0,
     "4F60 597D", 122, NO_FLAG},
    {"decode_too_small_for_terminator", 950, 0, 0, "C2 B2 00", -1, 1, 0, NO_DEFAULT, 0, "7C21", 122,
     NO_FLAG},
    /* Reading: broken double-byte input. */
    {"decode_lone_lead_at_end", 936, 0, 0, "41 C4", 2, 8, 0, NO_DEFAULT, 2, "0041 003F", UNTOUCHED,
     NO_FLAG},
    {"decode_lone_lead_sizing", 936, 0, 0, "41 C4", 2, 0, 1, NO_DEFAULT, 2, "", UNTOUCHED, NO_FLAG},
    {"decode_lead_before_nul", 936, 0, 0, "C4 00 41", 3, 8, 0, NO_DEFAULT, 3, "003F 0000 0041",
     UNTOUCHED, NO_FLAG},
    {"decode_lead_before_terminator_minus_one", 950, 0, 0, "41 A4 00", -1, 8, 0, NO_DEFAULT, 3,
     "0041 003F 0000", UNTOUCHED, NO_FLAG},
    {"decode_lead_with_control_trail", 936, 0, 0, "81 20 41", 3, 8, 0, NO_DEFAULT, 2, "003F 0041",
     UNTOUCHED, NO_FLAG},
    {"decode_lead_with_trail_7f", 936, 0, 0, "81 7F", 2, 8, 0, NO_DEFAULT, 1, "003F", UNTOUCHED,
     NO_FLAG},
    {"decode_lead_with_trail_ff", 936, 0, 0, "81 FF", 2, 8, 0, NO_DEFAULT, 1, "003F", UNTOUCHED,
     NO_FLAG},
    {"decode_unassigned_big5_pair", 950, 0, 0, "81 80 41", 3, 8, 0, NO_DEFAULT, 2, "003F 0041",
     UNTOUCHED, NO_FLAG},
    {"decode_lead_lead", 950, 0, 0, "A4 A4 A4", 3, 8, 0, NO_DEFAULT, 2, "4E2D 003F", UNTOUCHED,
     NO_FLAG},
    {"decode_pair_when_one_unit_of_room", 936, 0, 0, "C4 E3 C4 E3", 4, 1, 0, NO_DEFAULT, 0, "4F60",
     122, NO_FLAG},
    /* Reading: single bytes Windows gives its own meaning. */
    {"decode_936_euro", 936, 0, 0, "80", 1, 8, 0, NO_DEFAULT, 1, "20AC", UNTOUCHED, NO_FLAG},
    {"decode_936_byte_ff", 936, 0, 0, "FF", 1, 8, 0, NO_DEFAULT, 1, "F8F5", UNTOUCHED, NO_FLAG},
    {"decode_950_byte_80", 950, 0, 0, "80", 1, 8, 0, NO_DEFAULT, 1, "0080", UNTOUCHED, NO_FLAG},
    {"decode_1252_undefined_81", 1252, 0, 0, "81 80 9D", 3, 8, 0, NO_DEFAULT, 3, "0081 20AC 009D",
     UNTOUCHED, NO_FLAG},
    {"decode_precomposed_flag_accepted", 936, 0, 1, "C4 E3", 2, 8, 0, NO_DEFAULT, 1, "4F60",
     UNTOUCHED, NO_FLAG},
    /* Reading: invalid calls. */
    {"decode_length_zero", 936, 0, 0, "41", 0, 8, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"decode_null_source", 936, 0, 0, CASE_NULL, -1, 8, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"decode_null_buffer_with_capacity", 936, 0, 0, "41 00", -1, 8, 1, NO_DEFAULT, 0, "", 87,
     NO_FLAG},
    {"decode_negative_capacity", 936, 0, 0, "41 00", -1, -1, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"decode_unknown_code_page", 12345, 0, 0, "41 00", -1, 8, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"decode_unknown_flag", 936, 0, 0x100, "41 00", -1, 8, 0, NO_DEFAULT, 0, "", 1004, NO_FLAG},
    {"decode_unknown_flag_and_code_page", 12345, 0, 0x100, "41 00", -1, 8, 0, NO_DEFAULT, 0, "", 87,
     NO_FLAG},
    {"decode_length_zero_and_unknown_code_page", 12345, 0, 0, "41", 0, 8, 0, NO_DEFAULT, 0, "", 87,
     NO_FLAG},

    /* Writing: lengths and sizing. */
    {"encode_minus_one_includes_nul", 950, 1, 0, "0041 0000 0042", -1, 8, 0, NO_DEFAULT, 2, "41 00",
     UNTOUCHED, NO_FLAG},
    {"encode_other_negative_length_reads_to_nul", 950, 1, 0, "0041 0000", -5, 8, 0, NO_DEFAULT, 2,
     "41 00", UNTOUCHED, NO_FLAG},
    {"encode_sizing_double_bytes", 950, 1, 0, "7C21 0041 0000", -1, 0, 1, NO_DEFAULT, 4, "",
     UNTOUCHED, NO_FLAG},
    {"encode_sizing_counts_defaults", 950, 1, 0, "AC00 7C21", 2, 0, 1, NO_DEFAULT, 3, "", UNTOUCHED,
     1},
    {"encode_exact_fit", 950, 1, 0, "7C21 0041", 2, 3, 0, NO_DEFAULT, 3, "C2 B2 41", UNTOUCHED,
     NO_FLAG},
    {"encode_double_byte_never_split", 950, 1, 0, "0041 7C21", 2, 2, 0, NO_DEFAULT, 0, "41", 122,
     NO_FLAG},
    {"encode_too_small_writes_what_fits", 950, 1, 0, "7C21 7C21 7C21", 3, 5, 0, NO_DEFAULT, 0,
     "C2 B2 C2 B2", 122, NO_FLAG},
    {"encode_too_small_for_terminator", 1252, 1, 0, "0041 0000", -1, 1, 0, NO_DEFAULT, 0, "41", 122,
     NO_FLAG},
    /* Writing: default characters and the used flag. */
    {"encode_lacking_unit_gives_default", 950, 1, 0, "AC00 0041", 2, 8, 0, NO_DEFAULT, 2, "3F 41",
     UNTOUCHED, 1},
    {"encode_all_mapped_clears_used", 950, 1, 0, "7C21", 1, 8, 0, NO_DEFAULT, 2, "C2 B2", UNTOUCHED,
     0},
    {"encode_question_mark_is_no_default", 936, 1, 0, "003F", 1, 8, 0, NO_DEFAULT, 1, "3F",
     UNTOUCHED, 0},
    {"encode_sizing_sets_used", 936, 1, 0, "AC00", 1, 0, 1, NO_DEFAULT, 1, "", UNTOUCHED, 1},
    {"encode_caller_default_char", 950, 1, 0, "AC00 0041", 2, 8, 0, "2A", 2, "2A 41", UNTOUCHED, 1},
    {"encode_caller_double_byte_default", 950, 1, 0, "AC00", 1, 8, 0, "A1 BC", 2, "A1 BC",
     UNTOUCHED, 1},
    {"encode_caller_default_char_sizing", 950, 1, 0, "AC00 AC00", 2, 0, 1, "A1 BC", 4, "",
     UNTOUCHED, 1},
    {"encode_caller_default_without_used_flag", 1252, 1, 0, "4E00", 1, 8, 0, "23", 1, "23",
     UNTOUCHED, NO_FLAG},
    {"encode_too_small_still_reports_used", 950, 1, 0, "AC00 7C21", 2, 2, 0, NO_DEFAULT, 0, "3F",
     122, 1},
    {"encode_full_buffer_before_default", 950, 1, 0, "7C21 AC00", 2, 2, 0, NO_DEFAULT, 0, "C2 B2",
     122, 0},
    {"encode_full_buffer_before_later_default", 950, 1, 0, "7C21 0041 AC00", 3, 2, 0, NO_DEFAULT, 0,
     "C2 B2", 122, 0},
    {"encode_double_byte_default_does_not_fit", 950, 1, 0, "AC00", 1, 1, 0, "A1 BC", 0, "", 122, 1},
    {"encode_best_fit_to_question_mark_counts_as_default", 1252, 1, 0, "FF1F 003F", 2, 8, 0,
     NO_DEFAULT, 2, "3F 3F", UNTOUCHED, 1},
    /* Writing: surrogates are units of their own. */
    {"encode_lone_high_surrogate", 950, 1, 0, "D800 0041", 2, 8, 0, NO_DEFAULT, 2, "3F 41",
     UNTOUCHED, 1},
    {"encode_lone_low_surrogate", 936, 1, 0, "DC00", 1, 8, 0, NO_DEFAULT, 1, "3F", UNTOUCHED, 1},
    {"encode_surrogate_pair", 936, 1, 0, "D83D DE00", 2, 8, 0, NO_DEFAULT, 2, "3F 3F", UNTOUCHED,
     1},
    {"encode_surrogate_pair_sizing", 950, 1, 0, "D840 DC00 0000", -1, 0, 1, NO_DEFAULT, 3, "",
     UNTOUCHED, NO_FLAG},
    /* Writing: best fit and the mappings that differ from ICU's. */
    {"encode_1252_best_fit", 1252, 1, 0, "0100 0041", 2, 8, 0, NO_DEFAULT, 2, "41 41", UNTOUCHED,
     0},
    {"encode_1252_no_best_fit_flag", 1252, 1, 0x400, "0100 0041", 2, 8, 0, NO_DEFAULT, 2, "3F 41",
     UNTOUCHED, 1},
    {"encode_936_halfwidth_arrow_gives_default", 936, 1, 0, "FFE9 FFEE", 2, 8, 0, NO_DEFAULT, 2,
     "3F 3F", UNTOUCHED, 1},
    {"encode_936_euro", 936, 1, 0, "20AC", 1, 8, 0, NO_DEFAULT, 1, "80", UNTOUCHED, 0},
    /* Writing: invalid calls. */
    {"encode_length_zero", 950, 1, 0, "0041", 0, 8, 0, NO_DEFAULT, 0, "", 87, CASE_USED_UNTOUCHED},
    {"encode_null_source", 950, 1, 0, CASE_NULL, -1, 8, 0, NO_DEFAULT, 0, "", 87,
     CASE_USED_UNTOUCHED},
    {"encode_null_buffer_with_capacity", 950, 1, 0, "0041 0000", -1, 8, 1, NO_DEFAULT, 0, "", 87,
     CASE_USED_UNTOUCHED},
    {"encode_negative_capacity", 950, 1, 0, "0041 0000", -1, -1, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"encode_unknown_code_page", 12345, 1, 0, "0041 0000", -1, 8, 0, NO_DEFAULT, 0, "", 87,
     CASE_USED_UNTOUCHED},
    {"encode_unknown_flag", 950, 1, 0x8000, "0041 0000", -1, 8, 0, NO_DEFAULT, 0, "", 1004,
     CASE_USED_UNTOUCHED},
    {"encode_unknown_flag_and_length_zero", 950, 1, 0x8000, "0041", 0, 8, 0, NO_DEFAULT, 0, "", 87,
     NO_FLAG},
    {"encode_936_best_fit", 936, 1, 0, "00A2 00B2", 2, 8, 0, NO_DEFAULT, 3, "A1 E9 32", UNTOUCHED,
     0},
    {"encode_no_best_fit_flag_with_caller_default", 936, 1, 0x400, "00A2 4E00", 2, 8, 0, "2A", 3,
     "2A D2 BB", UNTOUCHED, 1},

    /* UTF-8, reading: every length of sequence, the terminator, sizing. */
    {"utf8_decode_every_length", 65001, 0, 0, "41 C3 A9 E7 AE 80 F0 9F 98 80", 10, 8, 0, NO_DEFAULT,
     5, "0041 00E9 7B80 D83D DE00", UNTOUCHED, NO_FLAG},
    {"utf8_decode_limits", 65001, 0, 0, "C2 80 E0 A0 80 ED 9F BF EE 80 80 F4 8F BF BF", 15, 8, 0,
     NO_DEFAULT, 6, "0080 0800 D7FF E000 DBFF DFFF", UNTOUCHED, NO_FLAG},
    {"utf8_decode_byte_order_mark_kept", 65001, 0, 0, "EF BB BF 41", 4, 8, 0, NO_DEFAULT, 2,
     "FEFF 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_minus_one_includes_nul", 65001, 0, 0, "E7 AE 80 00 41", -1, 8, 0, NO_DEFAULT, 2,
     "7B80 0000", UNTOUCHED, NO_FLAG},
    {"utf8_decode_sizing", 65001, 0, 0, "F0 9F 98 80 41", 5, 0, 1, NO_DEFAULT, 3, "", UNTOUCHED,
     NO_FLAG},
    {"utf8_decode_sizing_ill_formed", 65001, 0, 0, "F0 9F 98 80 80 E7 AE 41", 8, 0, 1, NO_DEFAULT,
     5, "", UNTOUCHED, NO_FLAG},
    /* UTF-8, reading: each ill-formed part is one U+FFFD. */
    {"utf8_decode_lone_continuations", 65001, 0, 0, "80 BF 41", 3, 8, 0, NO_DEFAULT, 3,
     "FFFD FFFD 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_leads_that_start_nothing", 65001, 0, 0, "C0 80 C1 BF F5 80 F8 FF FE", 9, 16, 0,
     NO_DEFAULT, 9, "FFFD FFFD FFFD FFFD FFFD FFFD FFFD FFFD FFFD", UNTOUCHED, NO_FLAG},
    {"utf8_decode_overlong_three_takes_its_second_byte", 65001, 0, 0, "E0 80 80 E0 9F BF", 6, 8, 0,
     NO_DEFAULT, 4, "FFFD FFFD FFFD FFFD", UNTOUCHED, NO_FLAG},
    {"utf8_decode_overlong_four_takes_its_second_byte", 65001, 0, 0, "F0 8F 80 80 41", 5, 8, 0,
     NO_DEFAULT, 4, "FFFD FFFD FFFD 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_surrogate_takes_its_second_byte", 65001, 0, 0, "ED A0 80 ED BF BF 41", 7, 8, 0,
     NO_DEFAULT, 5, "FFFD FFFD FFFD FFFD 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_past_10ffff_takes_its_second_byte", 65001, 0, 0, "F4 90 80 80 41", 5, 8, 0,
     NO_DEFAULT, 4, "FFFD FFFD FFFD 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_cut_short_before_other_bytes", 65001, 0, 0, "E7 AE 41 F0 9F 98 C3 A9 E7 00 41 41",
     12, 16, 0, NO_DEFAULT, 8, "FFFD 0041 FFFD 00E9 FFFD 0000 0041 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_cut_short_at_the_end", 65001, 0, 0, "41 E7 AE", 3, 8, 0, NO_DEFAULT, 2,
     "0041 FFFD", UNTOUCHED, NO_FLAG},
    {"utf8_decode_lone_lead_at_the_end", 65001, 0, 0, "C3", 1, 8, 0, NO_DEFAULT, 1, "FFFD",
     UNTOUCHED, NO_FLAG},
    {"utf8_decode_lead_before_terminator_minus_one", 65001, 0, 0, "41 C3 00", -1, 8, 0, NO_DEFAULT,
     3, "0041 FFFD 0000", UNTOUCHED, NO_FLAG},
    /* UTF-8, reading: room. */
    {"utf8_decode_too_small_writes_what_fits", 65001, 0, 0, "E7 AE 80 E7 AE 80", 6, 1, 0,
     NO_DEFAULT, 0, "7B80", 122, NO_FLAG},
    {"utf8_decode_too_small_for_terminator", 65001, 0, 0, "41 00", -1, 1, 0, NO_DEFAULT, 0, "0041",
     122, NO_FLAG},
    {"utf8_decode_ill_formed_too_small", 65001, 0, 0, "80 80 80", 3, 2, 0, NO_DEFAULT, 0,
     "FFFD FFFD", 122, NO_FLAG},
    {"utf8_decode_pair_half_fits_before_more", 65001, 0, 0, "F0 9F 98 80 41", 5, 1, 0, NO_DEFAULT,
     0, "D83D", 122, NO_FLAG},
    /* UTF-8, reading: ill-formed input as an error. */
    {"utf8_decode_error_flag_well_formed", 65001, 0, 8, "E7 AE 80 41", 4, 8, 0, NO_DEFAULT, 2,
     "7B80 0041", UNTOUCHED, NO_FLAG},
    {"utf8_decode_error_flag_writes_all_then_fails", 65001, 0, 8, "41 80 42", 3, 8, 0, NO_DEFAULT,
     0, "0041 FFFD 0042", 1113, NO_FLAG},
    {"utf8_decode_error_flag_sizing", 65001, 0, 8, "41 80", 2, 0, 1, NO_DEFAULT, 0, "", 1113,
     NO_FLAG},
    {"utf8_decode_error_flag_surrogate", 65001, 0, 8, "ED A0 80", 3, 8, 0, NO_DEFAULT, 0,
     "FFFD FFFD", 1113, NO_FLAG},
    {"utf8_decode_error_flag_cut_short_at_the_end", 65001, 0, 8, "41 E7 AE", 3, 8, 0, NO_DEFAULT, 0,
     "0041 FFFD", 1113, NO_FLAG},
    {"utf8_decode_error_flag_minus_one", 65001, 0, 8, "41 C3 00", -1, 8, 0, NO_DEFAULT, 0,
     "0041 FFFD 0000", 1113, NO_FLAG},
    {"utf8_decode_error_flag_room_runs_out_first", 65001, 0, 8, "41 42 80", 3, 1, 0, NO_DEFAULT, 0,
     "0041", 122, NO_FLAG},
    {"utf8_decode_error_flag_room_runs_out_after", 65001, 0, 8, "80 41 42", 3, 1, 0, NO_DEFAULT, 0,
     "FFFD", 122, NO_FLAG},
    /* UTF-8, reading: flags and invalid calls. */
    {"utf8_decode_precomposed_flag_accepted", 65001, 0, 1, "41", 1, 8, 0, NO_DEFAULT, 1, "0041",
     UNTOUCHED, NO_FLAG},
    {"utf8_decode_unknown_flag", 65001, 0, 0x100, "41", 1, 8, 0, NO_DEFAULT, 0, "", 1004, NO_FLAG},
    {"utf8_decode_length_zero", 65001, 0, 0, "41", 0, 8, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"utf8_decode_length_zero_and_unknown_flag", 65001, 0, 0x100, "41", 0, 8, 0, NO_DEFAULT, 0, "",
     87, NO_FLAG},
    {"utf8_decode_null_source", 65001, 0, 0, CASE_NULL, -1, 8, 0, NO_DEFAULT, 0, "", 87, NO_FLAG},
    {"utf8_decode_negative_capacity", 65001, 0, 0, "41 00", -1, -1, 0, NO_DEFAULT, 0, "", 87,
     NO_FLAG},

    /* UTF-8, writing: every length, the terminator, sizing. */
    {"utf8_encode_every_length", 65001, 1, 0, "0041 00E9 7B80 D83D DE00", 5, 16, 0, NO_DEFAULT, 10,
     "41 C3 A9 E7 AE 80 F0 9F 98 80", UNTOUCHED, NO_FLAG},
    {"utf8_encode_noncharacters_as_they_are", 65001, 1, 0, "FFFF FFFE FDD0", 3, 16, 0, NO_DEFAULT,
     9, "EF BF BF EF BF BE EF B7 90", UNTOUCHED, NO_FLAG},
    {"utf8_encode_minus_one_includes_nul", 65001, 1, 0, "7B80 0000 0041", -1, 16, 0, NO_DEFAULT, 4,
     "E7 AE 80 00", UNTOUCHED, NO_FLAG},
    {"utf8_encode_sizing", 65001, 1, 0, "0041 00E9 7B80 D83D DE00", 5, 0, 1, NO_DEFAULT, 10, "",
     UNTOUCHED, NO_FLAG},
    /* UTF-8, writing: a surrogate without its partner writes U+FFFD. */
    {"utf8_encode_lone_high_surrogate", 65001, 1, 0, "D83D 0041", 2, 16, 0, NO_DEFAULT, 4,
     "EF BF BD 41", UNTOUCHED, NO_FLAG},
    {"utf8_encode_lone_low_surrogate", 65001, 1, 0, "DE00 0041", 2, 16, 0, NO_DEFAULT, 4,
     "EF BF BD 41", UNTOUCHED, NO_FLAG},
    {"utf8_encode_high_surrogate_at_the_end", 65001, 1, 0, "0041 D83D", 2, 16, 0, NO_DEFAULT, 4,
     "41 EF BF BD", UNTOUCHED, NO_FLAG},
    {"utf8_encode_reversed_pair", 65001, 1, 0, "DE00 D83D", 2, 16, 0, NO_DEFAULT, 6,
     "EF BF BD EF BF BD", UNTOUCHED, NO_FLAG},
    {"utf8_encode_high_high_low", 65001, 1, 0, "D83D D83D DE00", 3, 16, 0, NO_DEFAULT, 7,
     "EF BF BD F0 9F 98 80", UNTOUCHED, NO_FLAG},
    {"utf8_encode_high_surrogate_before_terminator", 65001, 1, 0, "D83D 0000", -1, 16, 0,
     NO_DEFAULT, 4, "EF BF BD 00", UNTOUCHED, NO_FLAG},
    /* UTF-8, writing: room; a character is never split. */
    {"utf8_encode_never_split", 65001, 1, 0, "0041 7B80", 2, 3, 0, NO_DEFAULT, 0, "41", 122,
     NO_FLAG},
    {"utf8_encode_pair_never_split", 65001, 1, 0, "D83D DE00", 2, 3, 0, NO_DEFAULT, 0, "", 122,
     NO_FLAG},
    {"utf8_encode_replacement_never_split", 65001, 1, 0, "D83D 0041", 2, 2, 0, NO_DEFAULT, 0, "",
     122, NO_FLAG},
    {"utf8_encode_too_small_for_terminator", 65001, 1, 0, "0041 0000", -1, 1, 0, NO_DEFAULT, 0,
     "41", 122, NO_FLAG},
    /* UTF-8, writing: a lone surrogate as an error. */
    {"utf8_encode_error_flag_well_formed", 65001, 1, 0x80, "7B80 D83D DE00", 3, 16, 0, NO_DEFAULT,
     7, "E7 AE 80 F0 9F 98 80", UNTOUCHED, NO_FLAG},
    {"utf8_encode_error_flag_writes_all_then_fails", 65001, 1, 0x80, "0041 D83D 0042", 3, 16, 0,
     NO_DEFAULT, 0, "41 EF BF BD 42", 1113, NO_FLAG},
    {"utf8_encode_error_flag_sizing", 65001, 1, 0x80, "DE00", 1, 0, 1, NO_DEFAULT, 0, "", 1113,
     NO_FLAG},
    {"utf8_encode_error_flag_room_runs_out_first", 65001, 1, 0x80, "0041 0042 DE00", 3, 1, 0,
     NO_DEFAULT, 0, "41", 122, NO_FLAG},
    /* UTF-8, writing: no default character; flags and invalid calls. */
    {"utf8_encode_used_flag_cleared", 65001, 1, 0, "0041", 1, 8, 0, NO_DEFAULT, 1, "41", UNTOUCHED,
     0},
    {"utf8_encode_used_flag_set_by_a_lone_surrogate", 65001, 1, 0, "DE00", 1, 8, 0, NO_DEFAULT, 3,
     "EF BF BD", UNTOUCHED, 1},
    {"utf8_encode_used_flag_cleared_by_a_failure", 65001, 1, 0, "DE00 7B80", 2, 4, 0, NO_DEFAULT, 0,
     "EF BF BD", 122, 0},
    {"utf8_encode_used_flag_cleared_under_the_error_flag", 65001, 1, 0x80, "DE00", 1, 8, 0,
     NO_DEFAULT, 0, "EF BF BD", 1113, 0},
    {"utf8_encode_sizing_sets_used", 65001, 1, 0, "DE00", 1, 0, 1, NO_DEFAULT, 3, "", UNTOUCHED, 1},
    {"utf8_encode_default_char_ignored", 65001, 1, 0, "0041 DE00", 2, 8, 0, "2A", 4, "41 EF BF BD",
     UNTOUCHED, 1},
    {"utf8_encode_no_best_fit_flag_accepted", 65001, 1, 0x400, "0041", 1, 8, 0, NO_DEFAULT, 1, "41",
     UNTOUCHED, NO_FLAG},
    {"utf8_encode_unknown_flag", 65001, 1, 0x8000, "0041", 1, 8, 0, NO_DEFAULT, 0, "", 1004,
     CASE_USED_UNTOUCHED},
    {"utf8_encode_length_zero", 65001, 1, 0, "0041", 0, 8, 0, NO_DEFAULT, 0, "", 87,
     CASE_USED_UNTOUCHED},
    {"utf8_encode_negative_capacity", 65001, 1, 0, "0041", 1, -1, 0, NO_DEFAULT, 0, "", 87,
     CASE_USED_UNTOUCHED},
};

#undef NO_DEFAULT
#undef UNTOUCHED
#undef NO_FLAG

#endif
