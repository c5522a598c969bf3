// SPDX-License-Identifier: GPL-3.0-or-later
// LCMapStringA with LCMAP_TRADITIONAL_CHINESE: parameters, sizing and errors as
// on Windows, one character for one character, and broken code page 936 bytes
// kept as they were.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "nls/lcmap/gbk_pairs.h"
#include "nls/lcmap/s2t/mapping_index.h"
#include "nls/lcmap/s2t/tables.h"
#include "nls/lcmap/traditional_pairs.h"
#include "nls/nls.h"
#include "nls/testing.h"
#include "phrase_texts.h"
#include "reference_lcmap.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kSentinel = 0xEE;
constexpr nls::DWORD kUntouched = 0x5EA1;

const char* Chars(const Bytes& bytes) { return reinterpret_cast<const char*>(bytes.data()); }

struct Outcome {
  int returned;
  nls::DWORD error;
  Bytes buffer;  // the whole destination, sentinels included
};

// Calls with a destination of `capacity` bytes followed by guard bytes, all
// filled with sentinels.
Outcome Call(nls::LCID locale, nls::DWORD flags, const char* src, int cch_src, int capacity,
             bool null_dest = false) {
  Bytes buffer(static_cast<std::size_t>(capacity > 0 ? capacity : 0) + 16, kSentinel);
  nls::SetLastError(kUntouched);
  const int returned =
      nls::LCMapStringA(locale, flags, src, cch_src,
                        null_dest ? nullptr : reinterpret_cast<char*>(buffer.data()), capacity);
  return {returned, nls::GetLastError(), buffer};
}

Outcome Map(const Bytes& source, int cch_src, int capacity) {
  return Call(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, Chars(source), cch_src, capacity);
}

Bytes Head(const Outcome& outcome, std::size_t size) {
  return Bytes(outcome.buffer.begin(), outcome.buffer.begin() + static_cast<long>(size));
}

bool AllSentinels(const Outcome& outcome) {
  for (unsigned char byte : outcome.buffer) {
    if (byte != kSentinel) return false;
  }
  return true;
}

const Bytes kInitialText = {0xBC, 0xF2, 0xCC, 0xE5, 0xD7, 0xAA, 0xB7,
                            0xB1, 0xCC, 0xE5, 0x0D, 0x0A, 0x00};
const Bytes kInitialMapped = {0xBA, 0x86, 0xF3, 0x77, 0xDE, 0x44, 0xB7,
                              0xB1, 0xF3, 0x77, 0x0D, 0x0A, 0x00};

struct ParameterCase {
  const char* name;
  nls::LCID locale;
  nls::DWORD flags;
  bool null_source;
  int cch_src;
  bool null_dest;
  int capacity;
  nls::DWORD error;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const ParameterCase& c, std::ostream* os) { *os << c.name; }

const ParameterCase kParameterCases[] = {
    {"NullSource", 0x0804, 0x04000000, true, -1, false, 16, 87},
    {"ZeroSourceLength", 0x0804, 0x04000000, false, 0, false, 16, 87},
    {"NegativeCapacity", 0x0804, 0x04000000, false, -1, false, -1, 87},
    {"NullDestinationWithCapacity", 0x0804, 0x04000000, false, -1, true, 16, 87},
    {"NoFlags", 0x0804, 0, false, -1, false, 16, 1004},
    {"SimplifiedChineseFlag", 0x0804, 0x02000000, false, -1, false, 16, 1004},
    {"TraditionalAndLowercase", 0x0804, 0x04000100, false, -1, false, 16, 1004},
    {"TaiwanLocale", 0x0404, 0x04000000, false, -1, false, 16, 87},
    {"EnglishLocale", 0x0409, 0x04000000, false, -1, false, 16, 87},
    {"NeutralLocale", 0x0000, 0x04000000, false, -1, false, 16, 87},
    {"UserDefaultLocale", 0x0400, 0x04000000, false, -1, false, 16, 87},
};

class LCMapStringParameterTest : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(LCMapStringParameterTest, FailsAndWritesNothing) {
  const ParameterCase& c = GetParam();
  const Outcome outcome = Call(c.locale, c.flags, c.null_source ? nullptr : Chars(kInitialText),
                               c.cch_src, c.capacity, c.null_dest);
  EXPECT_EQ(outcome.returned, 0);
  EXPECT_EQ(outcome.error, c.error);
  EXPECT_TRUE(AllSentinels(outcome));
}

std::string ParameterName(const ::testing::TestParamInfo<ParameterCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Errors, LCMapStringParameterTest, ::testing::ValuesIn(kParameterCases),
                         ParameterName);

struct MappingCase {
  const char* name;
  Bytes source;
  bool terminated;  // passed with length -1, else with its length
  Bytes mapped;
};

void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

const MappingCase kMappingCases[] = {
    {"InitialTextWithItsTerminator", kInitialText, true, kInitialMapped},
    {"ExplicitLengthWithoutTerminator", {0xBC, 0xF2}, false, {0xBA, 0x86}},
    {"ExplicitLengthMapsPastEmbeddedNul",
     {0xBC, 0xF2, 0x00, 0xCC, 0xE5},
     false,
     {0xBA, 0x86, 0x00, 0xF3, 0x77}},
    {"PhraseDecidesTheForm", {0xCD, 0xB7, 0xB7, 0xA2}, false, {0xEE, 0x5E, 0xF3, 0x8C}},
    // bei fu zhi: longest match took bei fu and left zhi in its other form;
    // the cheaper cut bei / fu zhi gives both the copying forms.
    {"CheaperCutBeatsLongestMatch",
     {0xB1, 0xBB, 0xB8, 0xB4, 0xD6, 0xC6},
     false,
     {0xB1, 0xBB, 0xD1, 0x7D, 0xD1, 0x75}},
    // Broken bytes stay as they were, and the characters around them still map.
    {"LoneLeadByteAtTheEnd", {0xBC, 0xF2, 0xC4}, false, {0xBA, 0x86, 0xC4}},
    {"LoneLeadByteBeforeTerminator", {0xBC, 0xF2, 0xC4, 0x00}, true, {0xBA, 0x86, 0xC4, 0x00}},
    {"LeadByteBeforeNul", {0xC4, 0x00, 0xBC, 0xF2}, false, {0xC4, 0x00, 0xBA, 0x86}},
    {"LeadByteWithControlTrail", {0x81, 0x20, 0xBC, 0xF2}, false, {0x81, 0x20, 0xBA, 0x86}},
    {"LeadByteWithTrail7F", {0x81, 0x7F, 0xCC, 0xE5}, false, {0x81, 0x7F, 0xF3, 0x77}},
    {"LeadByteWithTrailFF", {0x81, 0xFF, 0xBC, 0xF2}, false, {0x81, 0xFF, 0xBA, 0x86}},
    {"SingleBytes80AndFF", {0x80, 0xBC, 0xF2, 0xFF}, false, {0x80, 0xBA, 0x86, 0xFF}},
    {"UserDefinedPairStays", {0xAA, 0xA1, 0xBC, 0xF2}, false, {0xAA, 0xA1, 0xBA, 0x86}},
    // A lead byte whose trail is itself a lead byte pairs with it; the byte
    // after is a lone lead byte, not the start of jian.
    {"TrailThatIsALeadByte", {0x81, 0xBC, 0xF2}, false, {0x81, 0xBC, 0xF2}},
    // No phrase reaches across a broken byte: fa alone takes its first form.
    {"PhrasesStopAtBrokenBytes",
     {0xCD, 0xB7, 0xFF, 0xB7, 0xA2},
     false,
     {0xEE, 0x5E, 0xFF, 0xB0, 0x6C}},
};

class LCMapStringMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LCMapStringMappingTest, MapsIntoAnExactBuffer) {
  const MappingCase& c = GetParam();
  const int cch_src = c.terminated ? -1 : static_cast<int>(c.source.size());
  const int size = static_cast<int>(c.mapped.size());
  const Outcome outcome = Map(c.source, cch_src, size);
  EXPECT_EQ(outcome.returned, size);
  EXPECT_EQ(Head(outcome, c.mapped.size()), c.mapped);
  for (std::size_t i = c.mapped.size(); i < outcome.buffer.size(); ++i) {
    ASSERT_EQ(outcome.buffer[i], kSentinel) << "write past the capacity at " << i;
  }
}

TEST_P(LCMapStringMappingTest, SizingWritesNothing) {
  const MappingCase& c = GetParam();
  const int cch_src = c.terminated ? -1 : static_cast<int>(c.source.size());
  const Outcome outcome = Map(c.source, cch_src, 0);
  EXPECT_EQ(outcome.returned, static_cast<int>(c.mapped.size()));
  EXPECT_TRUE(AllSentinels(outcome));
}

TEST_P(LCMapStringMappingTest, OneByteTooFewWritesNothing) {
  const MappingCase& c = GetParam();
  // A text of one byte has no smaller capacity but 0, which asks for the size.
  ASSERT_GE(c.mapped.size(), 2u);
  const int cch_src = c.terminated ? -1 : static_cast<int>(c.source.size());
  const Outcome outcome = Map(c.source, cch_src, static_cast<int>(c.mapped.size()) - 1);
  EXPECT_EQ(outcome.returned, 0);
  EXPECT_EQ(outcome.error, nls::ERROR_INSUFFICIENT_BUFFER);
  EXPECT_TRUE(AllSentinels(outcome));
}

TEST_P(LCMapStringMappingTest, MapsInPlace) {
  const MappingCase& c = GetParam();
  const int cch_src = c.terminated ? -1 : static_cast<int>(c.source.size());
  Bytes buffer = c.source;
  char* text = reinterpret_cast<char*>(buffer.data());
  EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, text, cch_src,
                              text, static_cast<int>(buffer.size())),
            static_cast<int>(c.mapped.size()));
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(c.mapped.size())), c.mapped);
}

std::string MappingName(const ::testing::TestParamInfo<MappingCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Texts, LCMapStringMappingTest, ::testing::ValuesIn(kMappingCases),
                         MappingName);

// The one-byte text (the empty string with its terminator), apart: it has no
// capacity that is too small.
TEST(LCMapString, EmptyStringIsItsTerminator) {
  const Bytes empty = {0x00};
  const Outcome outcome = Map(empty, -1, 1);
  EXPECT_EQ(outcome.returned, 1);
  EXPECT_EQ(Head(outcome, 1), empty);
  EXPECT_EQ(outcome.buffer[1], kSentinel);
  EXPECT_EQ(Map(empty, -1, 0).returned, 1);
}

TEST(LCMapString, LargerCapacityWritesOnlyTheText) {
  const Outcome outcome = Map(kInitialText, -1, 20);
  EXPECT_EQ(outcome.returned, 13);
  EXPECT_EQ(Head(outcome, 13), kInitialMapped);
  for (std::size_t i = 13; i < outcome.buffer.size(); ++i) EXPECT_EQ(outcome.buffer[i], kSentinel);
}

TEST(LCMapString, SizingNeedsNoDestination) {
  nls::SetLastError(kUntouched);
  EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE,
                              Chars(kInitialText), -1, nullptr, 0),
            13);
}

TEST(LCMapString, DestinationOverlappingTheSource) {
  // The destination starts one byte into the source.
  Bytes buffer = kInitialText;
  buffer.push_back(0);
  char* text = reinterpret_cast<char*>(buffer.data());
  EXPECT_EQ(
      nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, text, 13, text + 1, 13),
      13);
  EXPECT_EQ(Bytes(buffer.begin() + 1, buffer.end()), kInitialMapped);
}

class LCMapStringWithdrawnTest : public ::testing::Test {
 protected:
  void TearDown() override {
    nls::testing::SetCodePageAvailable(936, true);
    nls::testing::SetTraditionalMappingAvailable(true);
  }
};

TEST_F(LCMapStringWithdrawnTest, WithoutCodePage936) {
  nls::testing::SetCodePageAvailable(936, false);
  for (int capacity : {0, 13}) {
    const Outcome outcome = Map(kInitialText, -1, capacity);
    EXPECT_EQ(outcome.returned, 0) << "capacity " << capacity;
    EXPECT_EQ(outcome.error, nls::ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(AllSentinels(outcome));
  }
}

TEST_F(LCMapStringWithdrawnTest, WithoutTheMapping) {
  nls::testing::SetTraditionalMappingAvailable(false);
  for (int capacity : {0, 13}) {
    const Outcome outcome = Map(kInitialText, -1, capacity);
    EXPECT_EQ(outcome.returned, 0) << "capacity " << capacity;
    EXPECT_EQ(outcome.error, nls::ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(AllSentinels(outcome));
  }
  nls::testing::SetTraditionalMappingAvailable(true);
  EXPECT_EQ(Map(kInitialText, -1, 13).returned, 13);
}

// Long texts are mapped in pieces; lines are independent (no phrase holds a
// line break), so the whole must equal its lines mapped one by one.
TEST(LCMapString, LongTextEqualsItsLinesMappedAlone) {
  const std::string line_text =
      "\xCD\xB7\xB7\xA2\xB8\xC9\xBE\xBB 12 \xBC\xF2\xCC\xE5\xD7\xAA\xB7\xB1\xCC\xE5";
  std::string text, expected;
  for (int i = 0; i < 6000; ++i) {
    // Lines of varying length, some of them with a broken lead byte.
    std::string line = line_text.substr(0, line_text.size() - static_cast<std::size_t>(i % 7) * 2);
    if (i % 5 == 0) line += "\x81";
    std::string mapped(line.size(), '\0');
    ASSERT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, line.data(),
                                static_cast<int>(line.size()), mapped.data(),
                                static_cast<int>(mapped.size())),
              static_cast<int>(line.size()));
    text += line + "\n";
    expected += mapped + "\n";
  }
  // One run of pairs longer than a piece, with no byte between them.
  std::string run;
  for (int i = 0; i < 40000; ++i) run += "\xCD\xB7\xB7\xA2";
  std::string run_mapped;
  for (int i = 0; i < 40000; ++i) run_mapped += "\xEE\x5E\xF3\x8C";
  text += run;
  expected += run_mapped;

  std::string mapped(text.size(), '\0');
  ASSERT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, text.data(),
                              static_cast<int>(text.size()), mapped.data(),
                              static_cast<int>(mapped.size())),
            static_cast<int>(text.size()));
  EXPECT_TRUE(mapped == expected);
}

std::string MapText(const std::string& text) {
  std::string mapped(text.size(), '\0');
  const int size = static_cast<int>(text.size());
  EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, text.data(), size,
                              mapped.data(), size),
            size);
  return mapped;
}

// Texts stitched from pieces of phrases in code page 936, with ASCII, broken
// bytes and runs of pairs longer than the pieces the mapping works in.
TEST(LCMapString, AgreesWithThePlainMapping) {
  const s2t_testing::PhraseTexts texts;
  std::mt19937 random(20261221);
  const char* const between[] = {" ", "\r\n", "\x81", "\xFF", "\x80", "\xA1\xA3", "a\x81\x7F"};
  for (int round = 0; round < 40; ++round) {
    const std::string text =
        round % 4 == 0 ? texts.Make(random, 30000) : texts.Make(random, 600, between, 4);
    ASSERT_TRUE(MapText(text) == reference::MapGbkToTraditional(text)) << "round " << round;
  }
}

// A run of pairs that ends with the text just as it fills the units the
// mapping decodes it into (4096 at first, then what is left of a stretch cut
// short plus room for more) once read past the text's end, reading and
// writing outside both buffers. Texts of pairs alone, of every length around
// the sizes where that happened, and of random lengths, with and without an
// ASCII byte first, mapped into a buffer of the text's size.
TEST(LCMapString, ARunOfPairsEndingWithTheTextAsItFillsThePieceEndsThere) {
  const s2t_testing::PhraseTexts texts;
  std::mt19937 random(20261223);
  std::vector<std::size_t> pair_counts;
  for (std::size_t around : {4096u, 8192u, 16384u}) {
    for (std::size_t n = around - 3; n <= around + 3; ++n) pair_counts.push_back(n);
  }
  for (int round = 0; round < 60; ++round) pair_counts.push_back(1 + random() % 20000);
  for (const std::size_t pairs : pair_counts) {
    const std::string run = texts.Make(random, 2 * pairs).substr(0, 2 * pairs);
    for (const std::string& text : {run, "a" + run}) {
      const std::vector<char> source(text.begin(), text.end());
      std::vector<char> mapped(text.size());
      const int size = static_cast<int>(text.size());
      ASSERT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source.data(),
                                  size, mapped.data(), size),
                size);
      ASSERT_TRUE(std::string(mapped.begin(), mapped.end()) == reference::MapGbkToTraditional(text))
          << pairs << " pairs";
    }
  }
}

// Runs without a pair that may begin a deciding phrase keep their characters'
// forms: the filter on the pairs' bytes must pass every such phrase.
TEST(LCMapString, PairFilterPassesEveryDecidingPhrase) {
  const nls::detail::TraditionalPairs::View pairs =
      nls::detail::TraditionalPairs::Get(nls::detail::GbkPairs::Get()).view();
  const auto code = [](const std::string& pair) {
    return nls::detail::GbkPairs::CodeOf(reinterpret_cast<const unsigned char*>(pair.data()));
  };
  std::size_t checked = 0;
  for (const auto& bigram : nls::s2t::MappingIndex::Get().deciding_bigrams()) {
    const std::string first = s2t_testing::GbkPairOf(bigram.first),
                      second = s2t_testing::GbkPairOf(bigram.second);
    ASSERT_FALSE(first.empty() || second.empty()) << "keys are in code page 936";
    ASSERT_TRUE(pairs.MayStartDeciding(code(first), code(second)));
    ++checked;
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
