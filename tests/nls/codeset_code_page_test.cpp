// SPDX-License-Identifier: GPL-3.0-or-later
#include "nls/codepage/codeset_code_page.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string_view>

namespace {

// Checks which code page a locale codeset name leads to. Each pair of name and expected page
// becomes one parameterised test that makes a single lookup, and a name that is not recognised
// must give 936.
struct CodesetCase {
  std::string_view codeset;
  nls::UINT code_page;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CodesetCase.
void PrintTo(const CodesetCase& c, std::ostream* os) {
  *os << '"' << c.codeset << "\" -> " << c.code_page;
}

class CodesetCodePageTest : public ::testing::TestWithParam<CodesetCase> {};

TEST_P(CodesetCodePageTest, GivesCodePage) {
  EXPECT_EQ(nls::detail::CodePageForCodeset(GetParam().codeset), GetParam().code_page)
      << GetParam().codeset;
}

// Case, hyphens and underscores must not matter, yet the whole name must match: "CP12520" begins
// with "CP1252" but still gives 936, not 1252.
INSTANTIATE_TEST_SUITE_P(
    Codesets, CodesetCodePageTest,
    ::testing::Values(
        // As glibc names them.
        CodesetCase{"GBK", 936}, CodesetCase{"GB2312", 936}, CodesetCase{"GB18030", 936},
        CodesetCase{"EUC-CN", 936}, CodesetCase{"BIG5", 950}, CodesetCase{"BIG5-HKSCS", 950},
        CodesetCase{"ISO-8859-1", 1252}, CodesetCase{"ISO-8859-15", 1252},
        CodesetCase{"CP1252", 1252},
        // Other spellings of the same sets.
        CodesetCase{"gbk", 936}, CodesetCase{"euccn", 936}, CodesetCase{"Big5HKSCS", 950},
        CodesetCase{"big5_hkscs", 950}, CodesetCase{"iso8859-1", 1252},
        CodesetCase{"ISO_8859-15", 1252}, CodesetCase{"cp-1252", 1252},
        // Everything else reads as the conversion's own code page.
        CodesetCase{"UTF-8", 936}, CodesetCase{"ANSI_X3.4-1968", 936}, CodesetCase{"", 936},
        CodesetCase{"EUC-TW", 936}, CodesetCase{"ISO-8859-2", 936}, CodesetCase{"KOI8-R", 936},
        // Near misses are no match.
        CodesetCase{"BIG5X", 936}, CodesetCase{"ISO-8859-10", 936}, CodesetCase{"GB", 936},
        CodesetCase{"CP12520", 936}));

}  // namespace
