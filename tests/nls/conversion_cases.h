/* Edge cases of MultiByteToWideChar and WideCharToMultiByte, with the results
 * Windows gives for them (as Wine 8.0 shows). Plain C, so that the Win32 dump
 * program runs the same cases under Wine that the tests replay on our layer.
 *
 * Byte and unit sequences are written in hex, separated by spaces: bytes as
 * two digits, UTF-16 units as four. */
#ifndef ZORVANE_TESTS_NLS_CONVERSION_CASES_H
#define ZORVANE_TESTS_NLS_CONVERSION_CASES_H

/* In place of an input, output or default character: pass a null pointer. */
#define CASE_NULL "null"
/* Last error set before each call; expected when the call leaves it alone. */
#define CASE_ERROR_UNTOUCHED 0x5EA1u
/* lpUsedDefaultChar: not passed, or passed holding this value before the call. */
#define CASE_NO_USED_FLAG (-1)
#define CASE_USED_UNTOUCHED 7

typedef struct ConversionCase {
  const char* name;
  unsigned code_page;
  int encode; /* 0: MultiByteToWideChar, 1: WideCharToMultiByte */
  unsigned flags;
  const char* input;
  int length;   /* cbMultiByte / cchWideChar as passed */
  int capacity; /* cchWideChar / cbMultiByte as passed */
  int null_output;
  const char* default_char; /* lpDefaultChar bytes, or CASE_NULL */
  int expected_return;
  /* Everything written; the rest of the buffer (and past it) must stay untouched. */
  const char* expected_output;
  unsigned expected_error;
  int expected_used; /* CASE_NO_USED_FLAG when lpUsedDefaultChar is not passed */
} ConversionCase;

#define NO_DEFAULT CASE_NULL
#define UNTOUCHED CASE_ERROR_UNTOUCHED
#define NO_FLAG CASE_NO_USED_FLAG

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
};

#undef NO_DEFAULT
#undef UNTOUCHED
#undef NO_FLAG

#endif
