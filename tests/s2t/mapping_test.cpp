// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-16 mapping: the rules of the least-cost cut on small tables made for
// each rule, one-to-many characters decided by their phrases and the Taiwan
// forms on the compiled-in tables, and the fast mapping checked against the
// plain reference over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "nls/lcmap/s2t/mapping_index.h"
#include "nls/lcmap/s2t/tables.h"
#include "nls/lcmap/s2t/traditional_mapping.h"
#include "nls/nls.h"
#include "reference_mapping.h"

namespace {

using nls::s2t::MappingIndex;
using nls::s2t::detail::CompiledTables;
using nls::s2t::detail::Phrase;
using nls::s2t::detail::Tables;

constexpr char16_t kSentinel = 0xFDD0;  // a noncharacter, never a mapping result
constexpr std::size_t kGuard = 8;

// Maps into a buffer with sentinels on both sides and checks they survive.
std::u16string Map(const MappingIndex& index, const std::u16string& text) {
  std::u16string buffer(text.size() + 2 * kGuard, kSentinel);
  nls::s2t::MapToTraditional(index, text.data(), text.size(), buffer.data() + kGuard);
  for (std::size_t i = 0; i < kGuard; ++i) {
    EXPECT_EQ(buffer[i], kSentinel) << "write before the output";
    EXPECT_EQ(buffer[buffer.size() - 1 - i], kSentinel) << "write past the output";
  }
  return buffer.substr(kGuard, text.size());
}

std::u16string Map(const std::u16string& text) { return Map(MappingIndex::Get(), text); }

// --- The rules of the cut, on small tables ---------------------------------

// Letters stand for units: upper case A..Z for Simplified ones, whose
// character forms are the lower case letters; '.' is a unit that no phrase
// holds; a space stays ASCII.
char16_t UnitOf(char letter) {
  if (letter >= 'A' && letter <= 'Z') return static_cast<char16_t>(0x4E00 + (letter - 'A'));
  if (letter >= 'a' && letter <= 'z') return static_cast<char16_t>(0x5E00 + (letter - 'a'));
  return letter == '.' ? u'\u3002' : static_cast<char16_t>(letter);
}

std::u16string Units(const std::string& letters) {
  std::u16string units;
  for (char letter : letters) units.push_back(UnitOf(letter));
  return units;
}

struct FixturePhrase {
  std::string key, target;
  std::uint16_t cost;
};

// Tables in the compiled-in layout: every upper case letter maps to its lower
// case one and costs 10 alone unless `costs` says otherwise.
class Fixture {
 public:
  Fixture(const std::vector<FixturePhrase>& phrases, const std::map<char, std::uint16_t>& costs) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
      characters_.push_back({UnitOf(letter), UnitOf(static_cast<char>(letter - 'A' + 'a'))});
      const auto cost = costs.find(letter);
      costs_.push_back({UnitOf(letter), cost != costs.end() ? cost->second : std::uint16_t{10}});
    }
    std::map<std::u16string, const FixturePhrase*> sorted;
    for (const FixturePhrase& phrase : phrases) sorted[Units(phrase.key)] = &phrase;
    for (const auto& [key, phrase] : sorted) {
      const std::u16string target = Units(phrase->target);
      std::u16string by_characters;
      for (char16_t unit : key) by_characters.push_back(static_cast<char16_t>(unit + 0x1000));
      const bool own_target = target != by_characters;
      entries_.push_back(
          {phrase->cost, static_cast<std::uint8_t>(key.size()), std::uint8_t{own_target}});
      text_ += own_target ? key + target : key;
    }
    tables_ = {characters_.data(), characters_.size(), costs_.data(),   costs_.size(),
               text_.data(),       text_.size(),       entries_.data(), entries_.size()};
  }
  const Tables& tables() const { return tables_; }

 private:
  std::vector<nls::s2t::detail::CharacterPair> characters_;
  std::vector<nls::s2t::detail::CharacterCost> costs_;
  std::u16string text_;
  std::vector<nls::s2t::detail::PhraseEntry> entries_;
  Tables tables_{};
};

struct CutCase {
  const char* name;
  std::vector<FixturePhrase> phrases;  // a target in upper case decides
  std::map<char, std::uint16_t> costs;
  const char* text;
  const char* mapped;
};

// Failure messages name the case instead of dumping its fields.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

const CutCase kCutCases[] = {
    // AB = A + B: the longer piece.
    {"TieGoesToTheLongerPiece", {{"AB", "AB", 20}}, {}, "AB", "AB"},
    {"CheaperPiecesWin", {{"AB", "AB", 21}}, {}, "AB", "ab"},
    // Longest match would take AB; A + BC costs less.
    {"LeastCostBeatsLongestMatch", {{"AB", "AB", 5}, {"BC", "BC", 3}}, {}, "ABC", "aBC"},
    // Three cuts of 30: at B the longer BC wins, at A the longer AB, and the
    // cut read from the left takes AB.
    {"TiesAreDecidedFromTheRight", {{"AB", "AB", 20}, {"BC", "BC", 20}}, {}, "ABC", "ABc"},
    // A phrase that only shapes the cut keeps AB from being taken.
    {"SegmentationOnlyPhraseShapesTheCut", {{"AB", "AB", 15}, {"BC", "bc", 1}}, {}, "ABC", "abc"},
    {"CheapPairsBeatALongerPhrase",
     {{"AB", "AB", 1}, {"ABC", "ABC", 30}, {"CD", "CD", 1}},
     {},
     "ABCD",
     "ABCD"},
    // No phrase holds '.', D or the space: nothing is cut across them.
    {"NoPieceAcrossABarrier", {{"AB", "AB", 1}}, {}, "A.B ADB A B", "a.b adb a b"},
    {"StretchesOnBothSidesOfABarrier", {{"AB", "AB", 1}}, {}, "AB.AB", "AB.AB"},
    // Pieces that begin the text and end it; a text that ends inside a phrase.
    {"PiecesAtTheStartAndTheEnd",
     {{"AB", "AB", 1}, {"CE", "CE", 1}, {"EFG", "EFG", 1}},
     {},
     "ABCDCE",
     "ABcdCE"},
    {"TextEndsInsideAPhrase", {{"EFG", "EFG", 1}}, {}, "AEF", "aef"},
    {"PhraseOfSixteenUnits",
     {{"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP", 1}},
     {},
     "ABCDEFGHIJKLMNOP",
     "ABCDEFGHIJKLMNOP"},
    {"LongestPhraseAfterAShorterOne",
     {{"AB", "AB", 1}, {"CDEFGHIJKLMNOPQR", "CDEFGHIJKLMNOPQR", 1}},
     {},
     "ABCDEFGHIJKLMNOPQ",
     "ABcdefghijklmnopq"},
    {"EmptyText", {{"AB", "AB", 1}}, {}, "", ""},
};

class CutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTest, MapsAsTheRuleSays) {
  const CutCase& c = GetParam();
  const Fixture fixture(c.phrases, c.costs);
  const MappingIndex index(fixture.tables());
  EXPECT_EQ(Map(index, Units(c.text)), Units(c.mapped));
  EXPECT_EQ(reference::ReferenceMapping(fixture.tables()).Map(Units(c.text)), Units(c.mapped))
      << "the reference";
}

std::string CutName(const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Rules, CutTest, ::testing::ValuesIn(kCutCases), CutName);

// `head` followed by n times `unit`. Appended, not made with operator+, which
// GCC 12 at -O3 warns about (a false -Wrestrict).
std::string Repeated(const char* head, std::size_t n, char unit) {
  std::string text(head);
  text.append(n, unit);
  return text;
}

// X followed by n A: XA decides and costs 1, AA costs 1, X alone 50, A alone
// 100. With n odd the cut is XA AA AA ...; with n even X stands alone. The
// start of the stretch depends on its end, far past any piece the mapping
// works in.
TEST(LeastCostCut, EndOfALongStretchDecidesItsStart) {
  const Fixture fixture({{"XA", "XA", 1}, {"AA", "aa", 1}}, {{'X', 50}, {'A', 100}});
  const MappingIndex index(fixture.tables());
  for (const std::size_t n : {std::size_t{3}, std::size_t{4}, std::size_t{20001},
                              std::size_t{20002}, std::size_t{100001}}) {
    const std::u16string text = Units(Repeated("X", n, 'A'));
    const std::u16string expected =
        Units(n % 2 == 1 ? Repeated("XA", n - 1, 'a') : Repeated("x", n, 'a'));
    EXPECT_TRUE(Map(index, text) == expected) << n << " units A";
    // Twice, to the same cutter: the scratch of a long stretch serves a short one.
    const std::u16string twice = text + u"\u3002" + Units("XAA");
    EXPECT_TRUE(Map(index, twice) == expected + u"\u3002" + Units("xaa")) << n << " units A";
  }
}

// --- The compiled-in tables ------------------------------------------------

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

// Texts that came out wrong once, each with the form Taiwan writes.
struct Regression {
  const char* name;
  std::u16string simplified;
  std::u16string traditional;
};

const Regression kRegressions[] = {
    // Taiwan usage where OpenCC's tables give another form.
    {"YouBiaoCursor", u"\u6E38\u6807", u"\u6E38\u6A19"},
    {"LiaoJieUnderstand", u"\u4E86\u89E3", u"\u4E86\u89E3"},
    {"JiHuaPlan", u"\u8BA1\u5212", u"\u8A08\u756B"},
    {"PingTaiPlatform", u"\u5E73\u53F0", u"\u5E73\u53F0"},
    // Longest match cut ying / tizhi / zaoshang and kept zhi.
    {"YingTiZhiZaoShangHardwareMaker", u"\u786C\u4F53\u5236\u9020\u5546",
     u"\u786C\u9AD4\u88FD\u9020\u5546"},
    // Longest match cut at yuan hou (the empress of Yuan).
    {"ZiYuanHouZhuiCharacterSuffix", u"\u5B57\u5143\u540E\u7F00", u"\u5B57\u5143\u5F8C\u7DB4"},
    {"BeiFuZhiCopied", u"\u88AB\u590D\u5236", u"\u88AB\u8907\u88FD"},
    {"HuanChongMoShiBufferMode", u"\u7F13\u51B2\u6A21\u5F0F", u"\u7DE9\u885D\u6A21\u5F0F"},
    // ye mian bao han: not mian bao (bread) with the flour form.
    {"YeMianBaoHanPageContains", u"\u9875\u9762\u5305\u542B", u"\u9801\u9762\u5305\u542B"},
    {"YouYuQianFaDueToIssuing", u"\u7531\u4E8E\u7B7E\u53D1", u"\u7531\u65BC\u7C3D\u767C"},
    // yi huo shi alone reads yi / huo shi (board), which keeps huo; longest
    // match took yi huo (a gang) whatever followed. Followed by ke, the gang
    // of diners (yi huo / shi ke) is the cheaper cut.
    {"YiHuoShiOneBoard", u"\u4E00\u4F19\u98DF", u"\u4E00\u4F19\u98DF"},
    {"YiHuoShiKeAGangOfDiners", u"\u4E00\u4F19\u98DF\u5BA2", u"\u4E00\u5925\u98DF\u5BA2"},
    // Characters whose forms differ in sense: li the distance unit and juan a book's volume, not
    // inside and rolling; OpenCC's proverb writes both wrong.
    {"ZongHengJiWanLiDistance", u"\u7EB5\u6A2A\u51E0\u4E07\u91CC",
     u"\u7E31\u6A6B\u5E7E\u842C\u91CC"},
    {"XingWanLiLuDuWanJuanShuProverb", u"\u884C\u4E07\u91CC\u8DEF\u80DC\u8BFB\u4E07\u5377\u4E66",
     u"\u884C\u842C\u91CC\u8DEF\u52DD\u8B80\u842C\u5377\u66F8"},
    {"ZaiWenJianJiaLiInsideAFolder", u"\u5728\u6587\u4EF6\u5939\u91CC",
     u"\u5728\u6587\u4EF6\u593E\u88E1"},
    // tuo is holding up and names; entrusting keeps its compounds.
    {"TuoZheSaiChinOnHand", u"\u4ED6\u7684\u5DE6\u624B\u6258\u7740\u816E",
     u"\u4ED6\u7684\u5DE6\u624B\u6258\u8457\u816E"},
    {"ChengTuoZuoSupport", u"\u627F\u6258\u5EA7", u"\u627F\u6258\u5EA7"},
    {"ChaTuoSaucer", u"\u8336\u6258", u"\u8336\u6258"},
    {"WeiTuoEntrust", u"\u59D4\u6258", u"\u59D4\u8A17"},
    {"TuoFuEntrustTo", u"\u6258\u4ED8", u"\u8A17\u4ED8"},
    // A clown is xiao chou, not ugly.
    {"XiaoChouYaHuanClownAndMaid", u"\u5C0F\u4E11\u4E2B\u9B1F", u"\u5C0F\u4E11\u4E2B\u9B1F"},
    {"TiaoLiangXiaoChouPettyClown", u"\u8DF3\u6881\u5C0F\u4E11", u"\u8DF3\u6A11\u5C0F\u4E11"},
    {"ZheGeXiaoChouThisClown", u"\u8FD9\u4E2A\u5C0F\u4E11", u"\u9019\u500B\u5C0F\u4E11"},
    // Dried fruit is gan in the dry form.
    {"XiangJiaoGanDriedBanana", u"\u9999\u8549\u5E72", u"\u9999\u8549\u4E7E"},
    {"CaoMeiGanDriedStrawberry", u"\u8349\u8393\u5E72", u"\u8349\u8393\u4E7E"},
    {"WuHuaGuoGanDriedFig", u"\u65E0\u82B1\u679C\u5E72", u"\u7121\u82B1\u679C\u4E7E"},
    // Employing in the standard form.
    {"GuYongHire", u"\u96C7\u4F63", u"\u50F1\u50AD"},
    {"GuYuanEmployee", u"\u96C7\u5458", u"\u50F1\u54E1"},
    {"GuZhuEmployer", u"\u96C7\u4E3B", u"\u50F1\u4E3B"},
    {"JieGuDismiss", u"\u89E3\u96C7", u"\u89E3\u50F1"},
    // Names as their bearers write them, transliterations with the plain forms.
    {"HengDaCompany", u"\u6052\u5927", u"\u6052\u5927"},
    {"HengShengIndex", u"\u6052\u751F", u"\u6052\u751F"},
    {"AiLiKeEric", u"\u57C3\u91CC\u514B", u"\u57C3\u91CC\u514B"},
    {"DiTuoTito", u"\u72C4\u6258", u"\u72C4\u6258"},
    {"TuoErSiTaiTolstoy", u"\u6258\u5C14\u65AF\u6CF0", u"\u6258\u723E\u65AF\u6CF0"},
    {"GanDaYuLuganda", u"\u5E72\u8FBE\u8BED", u"\u5E72\u9054\u8A9E"},
    {"WuGanDaUganda", u"\u4E4C\u5E72\u8FBE", u"\u70CF\u5E72\u9054"},
    {"XiLiErZiMuCyrillic", u"\u897F\u91CC\u5C14\u5B57\u6BCD", u"\u897F\u91CC\u723E\u5B57\u6BCD"},
    {"FuLuoLiDaFlorida", u"\u5F17\u7F57\u91CC\u8FBE", u"\u5F17\u7F85\u91CC\u9054"},
    {"ZheLiHere", u"\u8FD9\u91CC", u"\u9019\u88E1"},
    // A note heading, and a hammer beside the weight.
    {"ZhuNoteHeading", u"\u6CE8\uFF1A\u89C1\u4E0B\u6587", u"\u8A3B\uFF1A\u898B\u4E0B\u6587"},
    {"TieChuiHammer", u"\u94C1\u9524", u"\u9435\u939A"},
    {"ChengChuiSteelyardWeight", u"\u79E4\u9524", u"\u79E4\u9318"},
    // zhi before a verb is the adverb; after so many days is hou behind; xi the copula.
    {"ZheZhiShiThisIsOnly", u"\u8FD9\u53EA\u662F\u6D4B\u8BD5", u"\u9019\u53EA\u662F\u6E2C\u8A66"},
    {"ZheZhiMaoThisCat", u"\u8FD9\u53EA\u732B", u"\u9019\u96BB\u8C93"},
    {"SanTianHouThreeDaysLater", u"\u4E09\u5929\u540E", u"\u4E09\u5929\u5F8C"},
    {"TianHouGoddess", u"\u5929\u540E", u"\u5929\u540E"},
    {"XiJiYuIsBasedOn", u"\u672C\u7A0B\u5E8F\u7CFB\u57FA\u4E8E",
     u"\u672C\u7A0B\u5E8F\u4FC2\u57FA\u65BC"},
    {"WaiBiaoKeOuterShell", u"\u5916\u8868\u58F3", u"\u5916\u8868\u6BBC"},
    {"BiaoKeWatchCase", u"\u8868\u58F3", u"\u9336\u6BBC"},
    {"XingLiBiaoEphemeris", u"\u661F\u5386\u8868", u"\u661F\u66C6\u8868"},
    // Restoring is hui fu in the return form, replying in the cover form; self-signed is signing.
    {"HuiFuDaoRestoreTo", u"\u56DE\u590D\u5230\u539F\u6765\u7684\u72B6\u6001",
     u"\u56DE\u5FA9\u5230\u539F\u4F86\u7684\u72C0\u614B"},
    {"HuiFuYouJianReplyToMail", u"\u56DE\u590D\u90AE\u4EF6", u"\u56DE\u8986\u90F5\u4EF6"},
    {"ZiQianPingZhengSelfSigned", u"\u81EA\u7B7E\u51ED\u8BC1", u"\u81EA\u7C3D\u6191\u8B49"},
    {"BiaoQianLabel", u"\u6807\u7B7E", u"\u6A19\u7C64"},
    // Split usage that the lexicons leave open, as Taiwan text writes it: spreading in the
    // standard form, secrets, folding; the measure word and the stage for machines and jobs.
    {"FenBuDistribution", u"\u4EAE\u5EA6\u5206\u5E03", u"\u4EAE\u5EA6\u5206\u5E03"},
    {"ShenMiMysterious", u"\u795E\u79D8\u7684\u529B\u91CF", u"\u795E\u7955\u7684\u529B\u91CF"},
    {"ZheDieFold", u"\u7A0B\u5F0F\u7801\u6298\u53E0", u"\u7A0B\u5F0F\u78BC\u6298\u758A"},
    {"ZheTaiThisComputer", u"\u8FD9\u53F0\u7535\u8111", u"\u9019\u81FA\u96FB\u8166"},
    {"JiTaiMachine", u"\u5F00\u542F\u673A\u53F0", u"\u958B\u555F\u6A5F\u81FA"},
    {"QianTaiForeground", u"\u79FB\u81F3\u524D\u53F0", u"\u79FB\u81F3\u524D\u81FA"},
    {"HouTaiBackground", u"\u653E\u81F3\u540E\u53F0", u"\u653E\u81F3\u5F8C\u81FA"},
    // A tab is a label; coordinates, hammers, alchemy and chains in their own forms; the
    // US system and a list of names are no product and no watch; an eagle, a chisel.
    {"YeQianTab", u"\u5728\u9875\u7B7E\u4E0A\u663E\u793A", u"\u5728\u9801\u7C64\u4E0A\u986F\u793A"},
    {"JiZuoBiaoPolar", u"\u6781\u5750\u6807", u"\u6975\u5750\u6A19"},
    {"DingChuiNailHammer", u"\u9489\u9524", u"\u91D8\u939A"},
    {"LianJinShuAlchemy", u"\u70BC\u91D1\u672F", u"\u7149\u91D1\u8853"},
    {"LianJiaChainMail", u"\u94FE\u7532", u"\u93C8\u7532"},
    {"LianQiangChainGun", u"\u6539\u5584\u70BC\u67AA\u673A\u6784",
     u"\u6539\u5584\u934A\u69CD\u6A5F\u69CB"},
    {"MeiZhiUsCustomary", u"\u7F8E\u5236", u"\u7F8E\u5236"},
    {"DaDiaoGreatEagle", u"\u5927\u96D5", u"\u5927\u9D70"},
    {"DiaoJuZuoChisel", u"\u96D5\u5177\u5EA7", u"\u96D5\u5177\u5EA7"},
    // Restoring and rendering by their neighbours; suppressing keeps its form.
    {"ZiRanHuiFuRecover", u"\u53EF\u4EE5\u81EA\u7136\u56DE\u590D",
     u"\u53EF\u4EE5\u81EA\u7136\u56DE\u5FA9"},
    {"BeiHuiFuUndone", u"\u88AB\u56DE\u590D\u7684\u52A8\u4F5C",
     u"\u88AB\u56DE\u5FA9\u7684\u52D5\u4F5C"},
    {"YaZhiWanChengRenderDone", u"\u538B\u5236\u5B8C\u6210", u"\u58D3\u88FD\u5B8C\u6210"},
    {"BeiYaZhiSuppressed", u"\u88AB\u538B\u5236\u4E3A\u6B62", u"\u88AB\u58D3\u5236\u70BA\u6B62"},
    // Compounds of split usage in the form their texts write; after so many days.
    {"ShenRuLiaoJieInDepth", u"\u6DF1\u5165\u4E86\u89E3", u"\u6DF1\u5165\u77AD\u89E3"},
    {"MoZuBuJuModuleLayout", u"\u6A21\u7EC4\u5E03\u5C40", u"\u6A21\u7D44\u5E03\u5C40"},
    {"TianHouHuiAfterDays", u"\u5929\u540E\u4F1A\u5230\u671F", u"\u5929\u5F8C\u6703\u5230\u671F"},
    // A transliterated name keeps li; inside stays inside before the same character.
    {"LiDingReading", u"\u91CC\u4E01", u"\u91CC\u4E01"},
    {"ZheLiChaKanLookHere", u"\u5728\u8FD9\u91CC\u5BDF\u770B", u"\u5728\u9019\u88E1\u5BDF\u770B"},
    // Scrolling rolls; a list of names; going round the world; planning as ji hua.
    {"JuanZhiScrollTo", u"\u5377\u81F3\u5E95\u90E8", u"\u6372\u81F3\u5E95\u90E8"},
    {"MingBiaoNameList", u"\u6863\u6848\u540D\u8868\u4E3A\u7A7A",
     u"\u6A94\u6848\u540D\u8868\u70BA\u7A7A"},
    {"ZhouYouShiJieRoundTheWorld", u"\u5468\u6E38\u4E16\u754C", u"\u5468\u904A\u4E16\u754C"},
    {"ChouHuaPlanning", u"\u7B79\u5212", u"\u7C4C\u756B"},
    // Cloning, publishing, a star of the Dipper, a render in progress.
    {"TuoZhiCloneProfile", u"\u62D3\u5236\u8BBE\u5B9A\u6863", u"\u62D3\u88FD\u8A2D\u5B9A\u6A94"},
    {"ZhunBeiHaoFaBuReadyToPublish", u"\u5DF2\u51C6\u5907\u597D\u53D1\u5E03",
     u"\u5DF2\u6E96\u5099\u597D\u767C\u4F48"},
    {"DouSuSiDipperStar", u"\u6597\u5BBF\u56DB", u"\u6597\u5BBF\u56DB"},
    {"YaZhiZhongRendering", u"\u76EE\u524D\u6B63\u538B\u5236\u4E2D",
     u"\u76EE\u524D\u6B63\u58D3\u88FD\u4E2D"},
    // A calendar year, not the years gone by; star names are not salty.
    {"RiLiNianCalendarYear", u"\u4E0B\u4E00\u65E5\u5386\u5E74", u"\u4E0B\u4E00\u65E5\u66C6\u5E74"},
    {"DongXianAsterism", u"\u4E1C\u54B8", u"\u6771\u54B8"},
    {"XiXianAsterism", u"\u897F\u54B8", u"\u897F\u54B8"},
    // Ba writes names only: the Balinese script.
    {"BaLiWenBalinese", u"\u5CC7\u91CC\u6587", u"\u5CC7\u91CC\u6587"},
};

std::string Gbk(const std::u16string& text) {
  std::string bytes(2 * text.size(), '\0');
  const int written =
      nls::WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                               static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(std::max(written, 0)));
  return bytes;
}

void PrintTo(const Regression& c, std::ostream* out) { *out << c.name; }

class RegressionTest : public ::testing::TestWithParam<Regression> {};

// Through the UTF-16 mapping and through LCMapStringA on code page 936 bytes.
TEST_P(RegressionTest, MapsAsTaiwanWrites) {
  const Regression& c = GetParam();
  EXPECT_EQ(Map(c.simplified), c.traditional);
  const std::string source = Gbk(c.simplified);
  std::string mapped(source.size() + 4, '\x5A');
  EXPECT_EQ(nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source.data(),
                              static_cast<int>(source.size()), mapped.data(),
                              static_cast<int>(source.size())),
            static_cast<int>(source.size()));
  EXPECT_EQ(mapped, Gbk(c.traditional) + "\x5A\x5A\x5A\x5A") << "in code page 936";
}

std::string RegressionName(const ::testing::TestParamInfo<Regression>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Named, RegressionTest, ::testing::ValuesIn(kRegressions), RegressionName);

TEST(TraditionalMapping, AsciiNeverChanges) {
  std::u16string ascii;
  for (char16_t unit = 0; unit < 0x80; ++unit) ascii.push_back(unit);
  EXPECT_EQ(Map(ascii), ascii);
  const Tables& tables = CompiledTables();
  for (std::size_t i = 0; i < tables.character_count; ++i) {
    EXPECT_GE(tables.characters[i].simplified, 0x80);
    EXPECT_GE(tables.characters[i].traditional, 0x80);
  }
}

std::vector<Phrase> CompiledPhrases() {
  std::vector<Phrase> phrases;
  std::size_t units = 0;
  nls::s2t::detail::ForEachPhrase(CompiledTables(), [&](const Phrase& phrase) {
    phrases.push_back(phrase);
    units += phrase.key.size() + phrase.target.size();
  });
  // The compiler and the reader agree on where each phrase lies.
  EXPECT_EQ(units, CompiledTables().phrase_text_size);
  return phrases;
}

// A character alone is one piece; a phrase key alone maps as its cheapest cut.
TEST(TraditionalMapping, EveryTableEntryMapsOnItsOwn) {
  const Tables& tables = CompiledTables();
  for (std::size_t i = 0; i < tables.character_count; ++i) {
    const std::u16string key(1, tables.characters[i].simplified);
    ASSERT_EQ(Map(key), std::u16string(1, tables.characters[i].traditional)) << "character " << i;
  }
  const reference::ReferenceMapping& reference = reference::Mapping();
  std::size_t taken = 0;
  for (const Phrase& phrase : CompiledPhrases()) {
    const std::u16string key(phrase.key);
    const std::u16string mapped = Map(key);
    ASSERT_EQ(mapped, reference.Map(key));
    taken += !phrase.target.empty() && mapped == phrase.target;
  }
  EXPECT_GT(taken, 0u);
}

// Texts stitched from pieces of phrases, so that phrases overlap, nest and
// break off at every length.
TEST(TraditionalMapping, AgreesWithThePlainCut) {
  const reference::ReferenceMapping& reference = reference::Mapping();
  const std::vector<Phrase> phrases = CompiledPhrases();
  std::mt19937 random(20260220);
  std::uniform_int_distribution<std::size_t> pick(0, phrases.size() - 1);
  for (int round = 0; round < 3000; ++round) {
    std::u16string text;
    while (text.size() < 48) {
      const std::u16string_view key = phrases[pick(random)].key;
      const std::size_t from = random() % key.size();
      text += key.substr(from, 1 + random() % (key.size() - from));
      if (random() % 8 == 0) text.push_back(u' ');
    }
    ASSERT_EQ(Map(text), reference.Map(text)) << "round " << round;
  }
}

// Texts longer than the pieces the mapping works in, with stretches longer
// than them, with and without units between them that no phrase holds.
TEST(TraditionalMapping, LongTextsAgreeWithThePlainCut) {
  const reference::ReferenceMapping& reference = reference::Mapping();
  const std::vector<Phrase> phrases = CompiledPhrases();
  std::mt19937 random(20261220);
  std::uniform_int_distribution<std::size_t> pick(0, phrases.size() - 1);
  ASSERT_TRUE(MappingIndex::Get().IsBarrier(u'\u3002'));
  for (const unsigned barriers : {0u, 16u}) {
    std::u16string text;
    while (text.size() < 20000) {
      const std::u16string_view key = phrases[pick(random)].key;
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
  const MappingIndex& index = MappingIndex::Get();
  const nls::s2t::DecidingFilter::View filter = index.deciding_filter();
  std::size_t deciding = 0;
  for (const Phrase& phrase : CompiledPhrases()) {
    for (char16_t unit : phrase.key) ASSERT_FALSE(index.IsBarrier(unit));
    for (char16_t unit : phrase.key) ASSERT_GT(index.CharacterCost(unit), 0u) << "no cost alone";
    std::u16string by_characters;
    for (char16_t unit : phrase.key) by_characters.push_back(index.Character(unit));
    if (phrase.target.empty() || by_characters == phrase.target) continue;
    ++deciding;
    ASSERT_TRUE(filter.MayHold(phrase.key[0], phrase.key[1]));
  }
  EXPECT_EQ(index.deciding_bigrams().size(), deciding);
  EXPECT_GT(deciding, 0u);
}

// The index that the build writes out as constant data is the one built from
// the tables at run time, array for array.
TEST(MappingIndex, PrebuiltEqualsTheIndexBuiltFromTheTables) {
  if (!MappingIndex::IsPrebuilt()) GTEST_SKIP() << "this build makes the index at first use";
  const nls::s2t::MappingIndexArrays& prebuilt = MappingIndex::Get().arrays();
  const MappingIndex built_index(CompiledTables());
  const nls::s2t::MappingIndexArrays& built = built_index.arrays();
  const auto same = [](const auto* a, const auto* b, std::size_t count) {
    return std::equal(a, a + count, b);
  };
  EXPECT_EQ(prebuilt.phrase_text, built.phrase_text);
  EXPECT_TRUE(same(prebuilt.characters, built.characters, 0x10000)) << "characters";
  EXPECT_TRUE(same(prebuilt.costs, built.costs, 0x10000)) << "costs";
  EXPECT_TRUE(same(prebuilt.starts_phrase, built.starts_phrase, 0x10000 / 64)) << "starts";
  EXPECT_TRUE(same(prebuilt.in_phrase, built.in_phrase, 0x10000 / 64)) << "in phrase";
  EXPECT_TRUE(same(prebuilt.bigram_filter, built.bigram_filter,
                   (std::size_t{1} << nls::s2t::kBigramFilterBits) / 64))
      << "bigram filter";
  EXPECT_TRUE(same(prebuilt.deciding_filter, built.deciding_filter,
                   (std::size_t{1} << nls::s2t::kDecidingFilterBits) / 64))
      << "deciding filter";
  ASSERT_EQ(prebuilt.deciding_bigram_count, built.deciding_bigram_count);
  EXPECT_TRUE(same(prebuilt.deciding_bigrams, built.deciding_bigrams, built.deciding_bigram_count));
  ASSERT_EQ(prebuilt.bigram_slot_count, built.bigram_slot_count);
  EXPECT_EQ(prebuilt.shift, built.shift);
  EXPECT_TRUE(same(prebuilt.bigrams, built.bigrams, built.bigram_slot_count)) << "bigrams";
  ASSERT_EQ(prebuilt.node_count, built.node_count);
  EXPECT_TRUE(same(prebuilt.nodes, built.nodes, built.node_count)) << "trie";
  EXPECT_EQ(prebuilt.longest_phrase, built.longest_phrase);
}

TEST(TraditionalMapping, InPlaceGivesTheSameText) {
  const std::u16string text =
      u"\u5934\u53D1\u5E72\u51C0\u7684\u5E72\u90E8\u6062\u590D\u4E86\u5173\u7CFB"
      u"\u786C\u4F53\u5236\u9020\u5546\u3002\u9875\u9762\u5305\u542B";
  std::u16string in_place = text;
  nls::s2t::MapToTraditional(in_place.data(), in_place.size(), in_place.data());
  EXPECT_EQ(in_place, Map(text));
}

}  // namespace
