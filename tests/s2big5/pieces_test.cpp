// SPDX-License-Identifier: GPL-3.0-or-later
// s2big5 converts piece by piece with the result of converting the whole text
// at once, whatever the reads and pauses, and finds the same replacements.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Unit_Zorvane.h"
#include "big5_conversion.h"
#include "big5_to_utf8.h"
#include "code_page_facts.h"
#include "conversion_scan.h"
#include "gbk_text.h"
#include "gbk_to_utf8_via_big5.h"
#include "nls/nls.h"
#include "piece_pipeline.h"
#include "piece_reader.h"
#include "replacement_tally.h"
#include "utf8_to_gbk.h"

namespace s2big5 {
namespace {

// Reads of random sizes, and pauses at random: whether more is ready depends
// only on how many reads came before, however often it is asked.
class ScriptedSource final : public ByteSource {
 public:
  ScriptedSource(std::string text, std::mt19937& random, std::size_t largest_read)
      : text_(std::move(text)), random_(random), largest_read_(largest_read) {
    for (bool& pause : pauses_) pause = random_() % 3 == 0;
  }
  std::size_t Read(char* buffer, std::size_t size) override {
    std::uniform_int_distribution<std::size_t> length(1, largest_read_);
    const std::size_t got = std::min({size, length(random_), text_.size() - at_});
    text_.copy(buffer, got, at_);
    at_ += got;
    ++reads_;
    return got;
  }
  bool Ready() override { return at_ < text_.size() && !pauses_[reads_ % std::size(pauses_)]; }

 private:
  std::string text_;
  std::mt19937& random_;
  std::size_t largest_read_;
  std::size_t at_ = 0, reads_ = 0;
  bool pauses_[61];
};

// The text as s2big5 reads it: a lead byte (0x81 to 0xFE) before a byte that
// cannot trail it (below 0x40, or 0x7F; every other ASCII byte forms a
// character with every lead) is replaced alone, and that byte kept.
std::string WithLoneLeadsReplaced(std::string gbk) {
  for (std::size_t i = 0; i + 1 < gbk.size(); ++i) {
    const auto byte = static_cast<unsigned char>(gbk[i]);
    const auto next = static_cast<unsigned char>(gbk[i + 1]);
    if (byte < 0x81 || byte > 0xFE) continue;
    if (next < 0x40 || next == 0x7F) {
      gbk[i] = '?';
    } else {
      ++i;
    }
  }
  return gbk;
}

// What the whole text gives: each stretch up to a NUL converted at once.
std::string WholeGbkConversion(const std::string& text) {
  const std::string gbk = WithLoneLeadsReplaced(text);
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = gbk.find('\0', start);
    rtl::NarrowString big5;
    SimplifiedToBig5(gbk.substr(start, nul == std::string::npos ? nul : nul - start), big5);
    out += big5;
    if (nul == std::string::npos) return out;
    out.push_back('\0');
    start = nul + 1;
  }
}

// `text` in code page `from` written in code page `to`, with flags 0.
std::string Recode(nls::UINT from, nls::UINT to, const std::string& text) {
  if (text.empty()) return {};
  std::u16string units(text.size(), u'\0');
  const int got = nls::MultiByteToWideChar(from, 0, text.data(), static_cast<int>(text.size()),
                                           units.data(), static_cast<int>(units.size()));
  std::string out(units.size() * 3, '\0');
  const int put = nls::WideCharToMultiByte(to, 0, units.data(), got, out.data(),
                                           static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<std::size_t>(put));
  return out;
}

std::string Utf8ToGbk(const std::string& utf8) {
  return Recode(nls::CP_UTF8, nls::kGbkCodePage, utf8);
}

std::string ToUtf8(nls::UINT code_page, const std::string& text) {
  return Recode(code_page, nls::CP_UTF8, text);
}

// GBK text with every kind of boundary: phrases, lone lead bytes before ASCII,
// CR LF, NUL, bytes the code page lacks, characters Big5 lacks, long lines.
// Between two ASCII characters at most `stretch` bytes, so that a piece can
// always end after one.
std::string RandomGbk(std::mt19937& random, std::size_t length, std::size_t stretch) {
  static const std::vector<std::string> kTokens = {
      "\xCD\xB7\xB7\xA2",  // a phrase that decides a character's form
      "\xB7\xA2\xD5\xB9",  // the same character in another phrase
      "\xBC\xF2\xCC\xE5",  // two characters
      "\xA1\xA3",          // full stop
      "\x81\x40",          // a pair whose trail is ASCII
      "\x80",              // one byte of its own
      "\xFF",              // one that Big5 lacks
  };
  std::string text;
  std::size_t since_ascii = 0;
  while (text.size() < length) {
    const auto kind = random() % 12;
    std::string token;
    bool ascii = false;
    if (kind < 3) {
      token = kTokens[random() % kTokens.size()];
    } else if (kind < 5) {
      // Any well-formed pair: many are characters that Big5 lacks.
      token = {static_cast<char>(0x81 + random() % 0x7E),
               static_cast<char>(0x80 + random() % 0x7F)};
    } else if (kind == 5) {
      // A lead before a byte that cannot trail it.
      token = std::string(1, static_cast<char>(0x81 + random() % 0x7E)) + "\n\r0"[random() % 3];
    } else if (kind == 6) {
      token = random() % 2 ? "\r\n" : std::string(1, '\0');
      ascii = true;
    } else if (kind == 7) {
      token = std::string(1, static_cast<char>(0x81 + random() % 0x7E)) + std::string(1, '\0');
      ascii = true;
    } else {
      token = std::string(1 + random() % 4, static_cast<char>('a' + random() % 26));
      if (random() % 4 == 0) token += '\n';
      ascii = true;
    }
    if (!ascii && since_ascii + token.size() > stretch) {
      token = " ";
      ascii = true;
    }
    since_ascii = ascii ? 0 : since_ascii + token.size();
    text += token;
  }
  return text;
}

void ExpectSameReplacements(const Replacements& whole, const Replacements& pieces) {
  for (const auto member :
       {&Replacements::invalid, &Replacements::not_in_gbk, &Replacements::not_in_big5}) {
    const Replaced& a = whole.*member;
    const Replaced& b = pieces.*member;
    EXPECT_EQ(a.count, b.count);
    if (a.count != 0) {
      EXPECT_EQ(a.first.line, b.first.line);
      EXPECT_EQ(a.first.column, b.first.column);
    }
  }
}

// Converts `text` as s2big5 does, through a reader with random reads, pauses
// and small limits, on `threads` threads.
std::string ConvertInPieces(const std::string& text, Encoding from, Encoding to,
                            std::mt19937& random, Replacements& replacements, unsigned threads = 1,
                            Utf8Route route = Utf8Route::kTables) {
  const std::size_t piece = 1 + random() % 48;
  const PieceRun run{from, to, threads, PieceLimits{piece, piece + 40 + random() % 40}, route};
  ScriptedSource source(text, random, 1 + random() % 64);
  ReplacementTally tally(from);
  std::string out;
  ConvertPieces(source, run, tally,
                [&](std::string_view converted, const ReplacementTally&, std::size_t read) {
                  EXPECT_LE(read, run.limits.max_piece);
                  out += converted;
                  return true;
                });
  replacements = tally.replacements();
  return out;
}

// What the text converted in one piece reports.
Replacements WholeReplacements(const std::string& text, Encoding from) {
  std::mt19937 random(0);
  ScriptedSource source(text, random, text.size() + 1);
  const PieceRun run{from, Encoding::kBig5, 1, PieceLimits{text.size() + 1, text.size() + 1}};
  ReplacementTally tally(from);
  ConvertPieces(source, run, tally,
                [](std::string_view, const ReplacementTally&, std::size_t) { return true; });
  return tally.replacements();
}

TEST(Pieces, GbkGivesTheWholeTextsConversion) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    const std::string text = RandomGbk(random, random() % 1500, 38);
    Replacements pieces;
    const std::string out = ConvertInPieces(text, Encoding::kGbk, Encoding::kBig5, random, pieces);
    ASSERT_EQ(out, WholeGbkConversion(text)) << "round " << round;
    ExpectSameReplacements(WholeReplacements(text, Encoding::kGbk), pieces);
  }
}

// Ill-formed UTF-8 and characters that code page 936 lacks, between ASCII,
// in text from `gbk`.
std::string RandomUtf8(std::mt19937& random, const std::string& gbk) {
  static const std::vector<std::string> kBroken = {
      "\xE4\xB8", "\x80",         "\xF0\x9F\x98\x80", "\xED\xA0\x80",
      "\xC0\xAF", "\xEF\xBF\xBD", "\xE0\x80\xAF",     "\xF4\x90\x80"};
  std::string text = ToUtf8(nls::kGbkCodePage, gbk);
  for (int i = 0; i < 3 && !text.empty(); ++i) {
    text.insert(random() % text.size(), " " + kBroken[random() % kBroken.size()] + " ");
  }
  return text;
}

TEST(Pieces, Utf8GivesTheWholeTextsConversion) {
  std::mt19937 random(12);
  for (int round = 0; round < 300; ++round) {
    // A GBK pair is three UTF-8 bytes: the stretch between ASCII stays within the limit.
    const std::string text = RandomUtf8(random, RandomGbk(random, random() % 1200, 24));
    Replacements pieces;
    const std::string out = ConvertInPieces(text, Encoding::kUtf8, Encoding::kUtf8, random, pieces);
    ASSERT_EQ(out, ToUtf8(nls::kBig5CodePage, WholeGbkConversion(Utf8ToGbk(text))))
        << "round " << round;
    ExpectSameReplacements(WholeReplacements(text, Encoding::kUtf8), pieces);
  }
}

// On any number of threads, the same bytes and the same replacements as on
// one, and a run stopped at the first piece with a replacement (as --strict
// stops) hands on the same pieces and the same first places.
TEST(Pieces, ThreadsGiveTheOneThreadsConversion) {
  std::mt19937 random(16);
  for (int round = 0; round < 48; ++round) {
    const bool utf8 = round % 2 == 1;
    const Encoding from = utf8 ? Encoding::kUtf8 : Encoding::kGbk;
    const Encoding to = round % 4 < 2 ? Encoding::kBig5 : Encoding::kUtf8;
    std::string text = RandomGbk(random, random() % 3000, 24);
    if (utf8) text = RandomUtf8(random, text);
    const auto seed = static_cast<std::uint32_t>(random());
    Replacements one;
    std::mt19937 one_random(seed);
    const std::string expected = ConvertInPieces(text, from, to, one_random, one, 1);
    for (const unsigned threads : {2u, 3u, 8u}) {
      Replacements many;
      std::mt19937 many_random(seed);
      EXPECT_EQ(ConvertInPieces(text, from, to, many_random, many, threads), expected)
          << "round " << round << ", " << threads << " threads";
      ExpectSameReplacements(one, many);
    }
    // Stopped at the first replacement, with the same reads and pauses.
    std::string stopped_output[2];
    Replacements stopped_at[2];
    for (const unsigned threads : {1u, 8u}) {
      std::mt19937 stop_random(seed);
      const std::size_t piece = 1 + stop_random() % 48;
      const PieceRun run{from, to, threads, PieceLimits{piece, piece + 40 + stop_random() % 40}};
      ScriptedSource source(text, stop_random, 1 + stop_random() % 64);
      ReplacementTally tally(from);
      const int slot = threads == 1 ? 0 : 1;
      ConvertPieces(source, run, tally,
                    [&](std::string_view converted, const ReplacementTally& so_far, std::size_t) {
                      if (so_far.replacements().Any()) {
                        stopped_at[slot] = so_far.replacements();
                        return false;
                      }
                      stopped_output[slot] += converted;
                      return true;
                    });
    }
    EXPECT_EQ(stopped_output[0], stopped_output[1]) << "round " << round;
    ExpectSameReplacements(stopped_at[0], stopped_at[1]);
  }
}

// What a run stopped at the first piece with a replacement (as --strict
// stops) has handed on, and the replacements then known.
struct Stopped {
  std::string output;
  Replacements at;
};

Stopped StopAtFirstReplacement(const std::string& text, Encoding from, Encoding to,
                               std::uint32_t seed, unsigned threads, Utf8Route route) {
  std::mt19937 random(seed);
  const std::size_t piece = 1 + random() % 48;
  const PieceRun run{from, to, threads, PieceLimits{piece, piece + 40 + random() % 40}, route};
  ScriptedSource source(text, random, 1 + random() % 64);
  ReplacementTally tally(from);
  Stopped stopped;
  ConvertPieces(source, run, tally,
                [&](std::string_view converted, const ReplacementTally& so_far, std::size_t) {
                  if (so_far.replacements().Any()) {
                    stopped.at = so_far.replacements();
                    return false;
                  }
                  stopped.output += converted;
                  return true;
                });
  return stopped;
}

// UTF-8 read and written by the tables gives, piece by piece and on any
// number of threads, what the route through UTF-16 and the code pages gives:
// the same bytes, the same replacement counts and first places, and the same
// stop at the first replacement. The text holds characters that code page
// 936 lacks, some with a best fit there, U+FFFD itself and ill-formed parts.
TEST(Pieces, Utf8TablesGiveTheDetoursConversion) {
  static const char* const kForeign[] = {"\xEA\xB0\x80",     "\xC3\x80",    "\xEF\xBF\xBD",
                                         "\xF0\xA0\x80\x80", "\xC2\xB7",    "\xE2\x80\x94",
                                         "\xEF\xBC\x8D",     "\xE2\x88\x95"};
  // Built beforehand: short texts use the tables only once they are there.
  ASSERT_NE(Utf8ToGbk::Get(), nullptr);
  ASSERT_NE(Big5ToUtf8::Get(), nullptr);
  ASSERT_NE(GbkToUtf8ViaBig5::Get(), nullptr);
  std::mt19937 random(19);
  for (int round = 0; round < 36; ++round) {
    const Encoding from = round % 3 == 2 ? Encoding::kGbk : Encoding::kUtf8;
    const Encoding to = round % 3 == 0 ? Encoding::kBig5 : Encoding::kUtf8;
    std::string text = RandomGbk(random, random() % 3000, 24);
    if (from == Encoding::kUtf8) {
      text = RandomUtf8(random, text);
      for (auto i = random() % 6; i > 0 && !text.empty(); --i) {
        text.insert(random() % text.size(), std::string(" ") + kForeign[random() % 8] + " ");
      }
    }
    const auto seed = static_cast<std::uint32_t>(random());
    for (const unsigned threads : {1u, 2u, 3u, 8u}) {
      Replacements by_tables, by_detour;
      std::mt19937 tables_random(seed), detour_random(seed);
      const std::string tables = ConvertInPieces(text, from, to, tables_random, by_tables, threads);
      const std::string detour = ConvertInPieces(text, from, to, detour_random, by_detour, threads,
                                                 Utf8Route::kThroughCodePages);
      ASSERT_EQ(tables, detour) << "round " << round << ", " << threads << " threads";
      ExpectSameReplacements(by_detour, by_tables);
      const Stopped stopped_tables =
          StopAtFirstReplacement(text, from, to, seed, threads, Utf8Route::kTables);
      const Stopped stopped_detour =
          StopAtFirstReplacement(text, from, to, seed, threads, Utf8Route::kThroughCodePages);
      EXPECT_EQ(stopped_tables.output, stopped_detour.output) << "round " << round;
      ExpectSameReplacements(stopped_detour.at, stopped_tables.at);
    }
  }
}

// UTF-8 output of pieces larger than the stretch written at a time, with
// lines short and long, is the Big5 output read in code page 950.
TEST(Pieces, LongPiecesToUtf8) {
  std::mt19937 random(18);
  std::string text;
  for (int line = 0; text.size() < (std::size_t{600} << 10); ++line) {
    std::string next = RandomGbk(random, line == 500 ? 90'000 : 60 + random() % 200, 24);
    if (line == 500) next.erase(std::remove(next.begin(), next.end(), '\n'), next.end());
    text += next + '\n';
  }
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  std::mt19937 unused(0);
  for (const unsigned threads : {1u, 3u}) {
    ScriptedSource source(text, unused, std::size_t{1} << 20);
    ReplacementTally tally(Encoding::kGbk);
    std::string out;
    ConvertPieces(source, PieceRun{Encoding::kGbk, Encoding::kUtf8, threads, {}}, tally,
                  [&](std::string_view converted, const ReplacementTally&, std::size_t) {
                    out += converted;
                    return true;
                  });
    EXPECT_TRUE(out == ToUtf8(nls::kBig5CodePage, WholeGbkConversion(text)))
        << threads << " threads";
  }
}

// Named cases of boundaries that once could go wrong, each in reads of one
// byte and with the smallest limits.
TEST(Pieces, NamedBoundaries) {
  const struct {
    const char* name;
    std::string text;
  } kCases[] = {
      {"lead byte before LF at a cut", "ab\x81\ncd\xCD\xB7\xB7\xA2\n"},
      {"CR LF split across reads", "\xCD\xB7\r\n\xB7\xA2\r\n"},
      {"lead byte before NUL", std::string("a\x81\0\xB7\xA2", 5)},
      {"NUL at the start and the end", std::string("\0\xCD\xB7\xB7\xA2\0", 6)},
      {"lead byte at the very end", "a\xB7"},
      {"long line", std::string(300, 'x') + "\xCD\xB7\xB7\xA2" + std::string(300, 'y')},
  };
  std::mt19937 random(13);
  for (const auto& test : kCases) {
    for (int round = 0; round < 20; ++round) {
      Replacements ignored;
      const unsigned threads = round % 2 == 0 ? 1 : 3;
      EXPECT_EQ(
          ConvertInPieces(test.text, Encoding::kGbk, Encoding::kBig5, random, ignored, threads),
          WholeGbkConversion(test.text))
          << test.name << ", " << threads << " threads";
    }
  }
}

// A text without a single ASCII character is still cut within the limit,
// after a whole character, and loses none.
TEST(Pieces, StretchWithoutAsciiEndsAtTheLimit) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "\xBC\xF2\xCC\xE5";
  std::mt19937 random(14);
  ScriptedSource source(text, random, 7);
  PieceReader reader(source, Encoding::kGbk, PieceLimits{16, 33});
  std::string piece, joined;
  while (reader.Next(piece)) {
    EXPECT_LE(piece.size(), 33u);
    EXPECT_EQ(piece.size() % 2, 0u) << "a piece ends within a character";
    joined += piece;
  }
  EXPECT_EQ(joined, text);
}

// A writer that pauses after each of its writes: nothing is ready at the end
// of a write, and a read past it is one that would wait for the next.
class PausingWriter final : public ByteSource {
 public:
  PausingWriter(std::vector<std::string> writes, bool pushed)
      : writes_(std::move(writes)), pushed_(pushed) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    while (begun_ == 0 || (at_ == writes_[begun_ - 1].size() && begun_ < writes_.size())) {
      ++begun_;
      at_ = 0;
    }
    const std::string& write = writes_[begun_ - 1];
    const std::size_t got = std::min(size, write.size() - at_);
    write.copy(buffer, got, at_);
    at_ += got;
    return got;
  }
  bool Ready() override { return begun_ != 0 && at_ < writes_[begun_ - 1].size(); }
  bool ReadsArePushed() override { return pushed_; }
  // How many writes the reader has waited for.
  std::size_t begun() const { return begun_; }

 private:
  std::vector<std::string> writes_;
  bool pushed_;
  std::size_t begun_ = 0, at_ = 0;
};

// Each piece comes before the reader waits for the write after it, whatever
// the shape of the writes; the pieces still join to the text.
TEST(Pieces, ComeBeforeTheNextWrite) {
  const std::string kLong(std::size_t{3} << 19, 'x');     // more than a piece: 1.5 MiB
  const std::string kError = "\xB4\xED\xCE\xF3\xA3\xBA";  // GBK, no ASCII
  const std::string kRest = "\xB4\xC5\xC5\xCC\xD2\xD1\xC2\xFA\n";
  const std::string kUtf8Error = "\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x9A";
  const struct {
    const char* name;
    Encoding encoding;
    bool pushed;  // a terminal
    std::vector<std::string> writes;
    std::vector<std::string> pieces;  // each due before the next write is read
  } kCases[] = {
      {"whole lines", Encoding::kGbk, false, {"one\n", "two\nthree\n"}, {"one\n", "two\nthree\n"}},
      {"no ASCII, then the rest of the line",
       Encoding::kGbk,
       false,
       {kError, kRest, "next\n"},
       {kError + kRest, "next\n"}},
      {"no ASCII, then the rest of the line, UTF-8",
       Encoding::kUtf8,
       false,
       {kUtf8Error, "\xE6\xBB\xA1\n", "next\n"},
       {kUtf8Error + "\xE6\xBB\xA1\n", "next\n"}},
      {"a part of a line, up to its last ASCII",
       Encoding::kGbk,
       false,
       {"disk: " + kError, kRest},
       {"disk: ", kError + kRest}},
      {"more than a piece of one line",
       Encoding::kGbk,
       false,
       {kLong + kError, kRest},
       {kLong, kError + kRest}},
      {"a line end after more than a piece",
       Encoding::kGbk,
       false,
       {kLong + "\n" + kError, kRest},
       {kLong + "\n", kError + kRest}},
      {"a terminal's Ctrl+D within a line", Encoding::kGbk, true, {kError, kRest}, {kError, kRest}},
      {"a terminal's Ctrl+D, UTF-8", Encoding::kUtf8, true, {kUtf8Error, "\n"}, {kUtf8Error, "\n"}},
  };
  for (const auto& test : kCases) {
    PausingWriter writer(test.writes, test.pushed);
    PieceReader reader(writer, test.encoding);
    std::size_t read = 0, written = 0, writes = 0;
    std::string piece;
    for (const std::string& expected : test.pieces) {
      if (!reader.Next(piece)) {
        ADD_FAILURE() << test.name << ": the text ended early";
        break;
      }
      EXPECT_EQ(piece, expected) << test.name;
      // The writes that this piece ends in, and no more, have been read.
      read += expected.size();
      while (written < read) written += test.writes[writes++].size();
      EXPECT_EQ(writer.begun(), writes) << test.name << ": waited for the next write first";
    }
    EXPECT_FALSE(reader.Next(piece)) << test.name;
  }
  // On several threads, each piece is handed on before the next write is waited for.
  for (const auto& test : kCases) {
    PausingWriter writer(test.writes, test.pushed);
    ReplacementTally tally(test.encoding);
    std::size_t read = 0, written = 0, writes = 0, pieces = 0;
    ConvertPieces(writer, PieceRun{test.encoding, Encoding::kBig5, 3, {}}, tally,
                  [&](std::string_view, const ReplacementTally&, std::size_t size) {
                    EXPECT_LT(pieces, test.pieces.size()) << test.name;
                    if (pieces == test.pieces.size()) return false;
                    EXPECT_EQ(size, test.pieces[pieces++].size()) << test.name;
                    read += size;
                    while (written < read) written += test.writes[writes++].size();
                    EXPECT_EQ(writer.begun(), writes)
                        << test.name << ", 3 threads: waited for the next write first";
                    return true;
                  });
    EXPECT_EQ(pieces, test.pieces.size()) << test.name;
  }
}

// The counts of a scan and the plain reading agree, and so do the first
// positions of what was found.
void ExpectSameFindings(const ConversionScan& scan, const ConversionScan& plain, int round) {
  ASSERT_EQ(scan.invalid.count, plain.invalid.count) << "round " << round;
  ASSERT_EQ(scan.lost.count, plain.lost.count) << "round " << round;
  if (plain.invalid.count != 0) {
    EXPECT_EQ(scan.invalid.first, plain.invalid.first);
  }
  if (plain.lost.count != 0) {
    EXPECT_EQ(scan.lost.first, plain.lost.first);
  }
}

// The one pass over a text and its conversion finds what the plain reading
// finds: the same invalid bytes, the same characters that Big5 lacks.
TEST(ConversionScan, AgreesWithThePlainReading) {
  std::mt19937 random(15);
  for (int round = 0; round < 400; ++round) {
    std::string gbk = RandomGbk(random, random() % 800, 1000);
    gbk.erase(std::remove(gbk.begin(), gbk.end(), '\0'), gbk.end());
    if (gbk.empty()) continue;
    rtl::NarrowString big5;
    SimplifiedToBig5(gbk, big5);
    const ConversionScan fast = ScanConversion(gbk, big5);
    const ConversionScan plain = ScanConversionPlainly(gbk);
    ASSERT_NO_FATAL_FAILURE(ExpectSameFindings(fast, plain, round));
    if (plain.lost.count != 0) {
      EXPECT_EQ(fast.lost.first_offset, plain.lost.first_offset);
    }
  }
}

// The one pass after the mapping writes what SimplifiedToBig5's three calls
// write, and counts what the plain reading finds.
TEST(Big5Converter, AgreesWithTheThreePassesAndThePlainReading) {
  std::mt19937 random(17);
  Big5Converter converter;
  for (int round = 0; round < 400; ++round) {
    std::string gbk = WithLoneLeadsReplaced(RandomGbk(random, 1 + random() % 800, 1000));
    gbk.erase(std::remove(gbk.begin(), gbk.end(), '\0'), gbk.end());
    if (gbk.empty()) continue;
    rtl::NarrowString big5;
    SimplifiedToBig5(gbk, big5);
    ConversionScan scan;
    ASSERT_EQ(converter.Convert(gbk, true, scan), big5) << "round " << round;
    ASSERT_NO_FATAL_FAILURE(ExpectSameFindings(scan, ScanConversionPlainly(gbk), round));
  }
}

// The look for lone leads, which passes ASCII and runs of pairs several bytes
// at a time, replaces what the plain reading replaces, at every alignment of
// runs of pairs against the blocks it passes.
TEST(GbkText, LoneLeadsReplacedAsThePlainReadingDoes) {
  std::mt19937 random(19);
  const CodePageFacts& facts = CodePageFacts::Get();
  for (int round = 0; round < 600; ++round) {
    const std::string text = RandomGbk(random, random() % 400, round % 2 == 0 ? 1000 : 7);
    const std::string expected = WithLoneLeadsReplaced(text);
    std::string out;
    const InvalidBytes lone = ReplaceLoneLeads(text, out, facts);
    ASSERT_EQ(lone.count == 0 ? text : out, expected) << "round " << round;
    std::size_t replaced = 0, first = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == expected[i]) continue;
      if (replaced++ == 0) first = i;
    }
    ASSERT_EQ(lone.count, replaced) << "round " << round;
    if (replaced != 0) {
      ASSERT_EQ(lone.first, first) << "round " << round;
    }
  }
}

// Runs of high bytes longer than a block, begun at every alignment, before
// an ASCII byte that no lead takes: whether the run's last byte is a lone
// lead depends on where the run began, blocks before.
TEST(GbkText, ALoneLeadAfterALongRunIsFoundAtEveryAlignment) {
  const CodePageFacts& facts = CodePageFacts::Get();
  const std::string pairs[] = {"", "\xB0\xA1", std::string(12, '\xB0'), std::string(27, '\xC4'),
                               "\xB0\x80" + std::string(17, '\xB0')};
  for (const std::string& run : pairs) {
    for (std::size_t ascii = 0; ascii < 16; ++ascii) {
      for (const char* end : {"\n", "\xB0\n", "\xB0\xA1\xB0 tail", "\xFE\x7F"}) {
        const std::string text = std::string(ascii, 'a') + run + end + std::string(ascii, 'z');
        std::string out;
        const InvalidBytes lone = ReplaceLoneLeads(text, out, facts);
        EXPECT_EQ(lone.count == 0 ? text : out, WithLoneLeadsReplaced(text))
            << "run of " << run.size() << " after " << ascii << " ASCII, end " << end;
      }
    }
  }
}

}  // namespace
}  // namespace s2big5
