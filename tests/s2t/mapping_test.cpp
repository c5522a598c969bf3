// The UTF-16 mapping: one-to-many characters decided by their phrases, the
// Taiwan forms, and the index checked against a plain longest-match over the
// compiled-in tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "nls/s2t/mapping_index.h"
#include "nls/s2t/tables.h"
#include "nls/s2t/traditional_mapping.h"
#include "reference_mapping.h"

namespace {

using nls::s2t::MapToTraditional;
using nls::s2t::detail::kCharacterCount;
using nls::s2t::detail::kCharacters;
using nls::s2t::detail::kPhraseCount;
using nls::s2t::detail::kPhrases;
using nls::s2t::detail::kPhraseText;

constexpr char16_t kSentinel = 0xFDD0;  // a noncharacter, never a mapping result
constexpr std::size_t kGuard = 8;

// Maps into a buffer with sentinels on both sides and checks they survive.
std::u16string Map(const std::u16string& text) {
  std::u16string buffer(text.size() + 2 * kGuard, kSentinel);
  MapToTraditional(text.data(), text.size(), buffer.data() + kGuard);
  for (std::size_t i = 0; i < kGuard; ++i) {
    EXPECT_EQ(buffer[i], kSentinel) << "write before the output";
    EXPECT_EQ(buffer[buffer.size() - 1 - i], kSentinel) << "write past the output";
  }
  return buffer.substr(kGuard, text.size());
}

struct Word {
  std::u16string simplified;
  std::u16string traditional;
};

const Word kWords[] = {
    {u"\u5934\u53D1", u"\u982D\u9AEE"},  // tou fa, hair: fa is the hair form
    {u"\u53D1\u5C55", u"\u767C\u5C55"},  // fa zhan, develop: fa is the sending form
    {u"\u5E72\u51C0", u"\u4E7E\u6DE8"},  // gan jing, clean: dry
    {u"\u5E72\u90E8", u"\u5E79\u90E8"},  // gan bu, cadre: trunk
    {u"\u6811\u5E72", u"\u6A39\u5E79"},  // shu gan, tree trunk
    {u"\u590D\u6742", u"\u8907\u96DC"},  // fu za, complex: double
    {u"\u6062\u590D", u"\u6062\u5FA9"},  // hui fu, recover: return
    {u"\u7B54\u590D", u"\u7B54\u8986"},  // da fu, reply: cover
    {u"\u5236\u9020", u"\u88FD\u9020"},  // zhi zao, make: the making form
    {u"\u5236\u5EA6", u"\u5236\u5EA6"},  // zhi du, system: stays
    {u"\u5173\u7CFB", u"\u95DC\u4FC2"},  // guan xi, relation: the relating form
    {u"\u7CFB\u7EDF", u"\u7CFB\u7D71"},  // xi tong, system: stays
    {u"\u7EF4\u7CFB", u"\u7DAD\u7E6B"},  // wei xi, maintain: the tying form
    {u"\u9762\u6761", u"\u9EB5\u689D"},  // mian tiao, noodles: the flour form
    {u"\u65B9\u9762", u"\u65B9\u9762"},  // fang mian, aspect: stays
    {u"\u540E\u6765", u"\u5F8C\u4F86"},  // hou lai, later: behind
    {u"\u7687\u540E", u"\u7687\u540E"},  // huang hou, empress: stays
    {u"\u949F\u8868", u"\u9418\u9336"},  // zhong biao, clocks and watches
    {u"\u8336\u51E0", u"\u8336\u51E0"},  // cha ji, tea table: stays
    // Taiwan forms, the ones Big5 holds.
    {u"\u91CC\u9762", u"\u88E1\u9762"},              // li mian: not the other inside form
    {u"\u7740\u6025", u"\u8457\u6025"},              // zhao ji
    {u"\u542F\u52A8", u"\u555F\u52D5"},              // qi dong
    {u"\u4E3A\u4EC0\u4E48", u"\u70BA\u4EC0\u9EBC"},  // wei shen me
    // Characters that are already Traditional take their Taiwan form too.
    {u"\u7232\u4E86", u"\u70BA\u4E86"},  // wei le
    {u"\u88CF\u9762", u"\u88E1\u9762"},  // li mian
    {u"\u7740", u"\u8457"},              // zhe alone
    // Mixed with ASCII, CR and LF, which stay.
    {u"A\u53D1\r\n\u5934\u53D1 1", u"A\u767C\r\n\u982D\u9AEE 1"},
    {u"", u""},
};

TEST(TraditionalMapping, WordsTakeTheirPhrasesForm) {
  for (const Word& word : kWords) {
    EXPECT_EQ(Map(word.simplified), word.traditional)
        << "word of " << word.simplified.size() << " units";
  }
}

TEST(TraditionalMapping, AsciiNeverChanges) {
  std::u16string ascii;
  for (char16_t unit = 0; unit < 0x80; ++unit) ascii.push_back(unit);
  EXPECT_EQ(Map(ascii), ascii);
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    EXPECT_GE(kCharacters[i].simplified, 0x80);
    EXPECT_GE(kCharacters[i].traditional, 0x80);
  }
}

std::u16string KeyOf(std::size_t phrase) {
  return std::u16string(kPhraseText + kPhrases[phrase].offset, kPhrases[phrase].length);
}
std::u16string TargetOf(std::size_t phrase) {
  return std::u16string(kPhraseText + kPhrases[phrase].offset + kPhrases[phrase].length,
                        kPhrases[phrase].length);
}

TEST(TraditionalMapping, EveryTableEntryMapsOnItsOwn) {
  for (std::size_t i = 0; i < kCharacterCount; ++i) {
    const std::u16string key(1, kCharacters[i].simplified);
    ASSERT_EQ(Map(key), std::u16string(1, kCharacters[i].traditional)) << "character " << i;
  }
  for (std::size_t i = 0; i < kPhraseCount; ++i) {
    ASSERT_EQ(Map(KeyOf(i)), TargetOf(i)) << "phrase " << i;
  }
}

// Texts stitched from pieces of phrases, so that phrases overlap, nest and
// break off at every length.
TEST(TraditionalMapping, AgreesWithPlainLongestMatch) {
  const reference::ReferenceMapping& reference = reference::Mapping();
  std::mt19937 random(20260220);
  std::uniform_int_distribution<std::size_t> pick(0, kPhraseCount - 1);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    while (text.size() < 48) {
      const std::u16string key = KeyOf(pick(random));
      const std::size_t from = random() % key.size();
      text += key.substr(from, 1 + random() % (key.size() - from));
      if (random() % 8 == 0) text.push_back(u' ');
    }
    ASSERT_EQ(Map(text), reference.Map(text)) << "round " << round;
  }
}

// Texts longer than the pieces the mapping works in, with phrases across the
// pieces' ends, with and without units between them that no phrase holds.
TEST(TraditionalMapping, LongTextsAgreeWithPlainLongestMatch) {
  const reference::ReferenceMapping& reference = reference::Mapping();
  std::mt19937 random(20261220);
  std::uniform_int_distribution<std::size_t> pick(0, kPhraseCount - 1);
  ASSERT_TRUE(nls::s2t::MappingIndex::Get().IsBarrier(u'\u3002'));
  for (const unsigned barriers : {0u, 16u}) {
    std::u16string text;
    while (text.size() < 20000) {
      const std::u16string key = KeyOf(pick(random));
      const std::size_t from = random() % key.size();
      text += key.substr(from, 1 + random() % (key.size() - from));
      if (barriers != 0 && random() % barriers == 0) text.push_back(u'\u3002');
    }
    EXPECT_TRUE(Map(text) == reference.Map(text))
        << "a barrier after 1 in " << barriers << " pieces of phrases";
  }
}

// Stretches without a deciding phrase, one whose target is not what the
// character table gives, are left to the character table: the filter must
// pass every such phrase, and no phrase may hold a unit called a barrier.
TEST(TraditionalMapping, FiltersPassEveryDecidingPhrase) {
  const nls::s2t::MappingIndex& index = nls::s2t::MappingIndex::Get();
  const nls::s2t::DecidingFilter filter = index.deciding_filter();
  std::size_t deciding = 0;
  for (std::size_t i = 0; i < kPhraseCount; ++i) {
    const std::u16string key = KeyOf(i);
    for (char16_t unit : key) ASSERT_FALSE(index.IsBarrier(unit)) << "phrase " << i;
    std::u16string by_characters;
    for (char16_t unit : key) by_characters.push_back(index.Character(unit));
    if (by_characters == TargetOf(i)) continue;
    ++deciding;
    ASSERT_TRUE(filter.MayStart(key[0], key[1])) << "phrase " << i;
  }
  EXPECT_EQ(index.deciding_bigrams().size(), deciding);
}

TEST(TraditionalMapping, InPlaceGivesTheSameText) {
  const std::u16string text =
      u"\u5934\u53D1\u5E72\u51C0\u7684\u5E72\u90E8\u6062\u590D\u4E86\u5173\u7CFB";
  std::u16string in_place = text;
  MapToTraditional(in_place.data(), in_place.size(), in_place.data());
  EXPECT_EQ(in_place, Map(text));
}

}  // namespace
