// SPDX-License-Identifier: GPL-3.0-or-later
// Compares our layer, entry by entry, with what wine_dump.exe recorded of the
// Windows functions under Wine: every single byte, every byte pair and every
// BMP unit of each code page, and the edge cases of conversion_cases.h.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "code_page_name.h"
#include "conversion_cases.h"
#include "hex_sequence.h"
#include "nls/nls.h"
#include "random_sequences.h"
#include "sentinel_buffer.h"
#include "utf8_wine_faults.h"

#ifndef ZORVANE_NLS_DUMP_DIR
#error "ZORVANE_NLS_DUMP_DIR must name the directory wine_dump.exe writes into"
#endif

namespace {

// What one call gave: return value, first two units or four bytes (two to a
// word, the first low), used flag.
using Record = std::array<std::uint16_t, 4>;

constexpr std::size_t kSingles = 256;
constexpr std::size_t kPairs = 65536;
constexpr std::size_t kUnits = 65536;
// Record positions follow the order wine_dump writes: single bytes from 0, pairs from 256, then
// three runs of BMP units from 65792, 131328 and 196864. The tests index by these sums, so a
// section added or moved here must change in wine_dump.c too.
constexpr std::size_t kRecords = kSingles + kPairs + 3 * kUnits;
constexpr int kExamplesShown = 8;

// Gives an empty vector when the file is missing or short, after recording a failure. ADD_FAILURE
// does not stop the test, so a caller must check for empty before it indexes.
std::vector<Record> ReadDump(nls::UINT code_page) {
  const std::string path =
      std::string(ZORVANE_NLS_DUMP_DIR) + "/cp" + std::to_string(code_page) + ".bin";
  std::ifstream in(path, std::ios::binary);
  std::vector<Record> records(kRecords);
  // The words are taken as they lie in the file, which is little-endian, so this read relies on a
  // little-endian host.
  in.read(reinterpret_cast<char*>(records.data()),
          static_cast<std::streamsize>(records.size() * sizeof(Record)));
  if (!in || in.gcount() != static_cast<std::streamsize>(records.size() * sizeof(Record))) {
    ADD_FAILURE() << "cannot read " << path << " (the nls.wine_dump test writes it)";
    records.clear();
  }
  return records;
}

// A reading call of ours; of UTF-8, as Wine answers it (utf8_wine_faults.h).
int Read(nls::UINT code_page, nls::DWORD flags, const char* bytes, int length, char16_t* out,
         int capacity) {
  if (code_page == nls::CP_UTF8) {
    return nls_test::WineUtf8Reading(flags, bytes, length, out, capacity);
  }
  return nls::MultiByteToWideChar(code_page, flags, bytes, length, out, capacity);
}

// The buffer starts zeroed and has room for four units, as in wine_dump, so units the call does
// not write compare as 0. Reading has no used flag, hence the last 0.
Record Decode(nls::UINT code_page, const char* bytes, int length) {
  char16_t wide[4] = {};
  const int ret = Read(code_page, 0, bytes, length, wide, 4);
  return {static_cast<std::uint16_t>(ret), wide[0], wide[1], 0};
}

// Decode without Wine's faults put back.
Record DecodeOurs(nls::UINT code_page, const char* bytes, int length) {
  char16_t wide[4] = {};
  const int ret = nls::MultiByteToWideChar(code_page, 0, bytes, length, wide, 4);
  return {static_cast<std::uint16_t>(ret), wide[0], wide[1], 0};
}

// The bytes are packed low byte first, as wine_dump does. U+4E00 in UTF-8 is E4 B8 80, which gives
// ret 3 and the words B8E4 and 0080.
Record Encode(nls::UINT code_page, nls::DWORD flags, char16_t unit, bool with_used) {
  unsigned char bytes[8] = {};
  // A call that leaves the flag alone shows up as this value instead of passing for FALSE.
  nls::BOOL used = CASE_USED_UNTOUCHED;
  const int ret =
      nls::WideCharToMultiByte(code_page, flags, &unit, 1, reinterpret_cast<char*>(bytes), 8,
                               nullptr, with_used ? &used : nullptr);
  return {static_cast<std::uint16_t>(ret), static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8),
          static_cast<std::uint16_t>(bytes[2] | bytes[3] << 8),
          static_cast<std::uint16_t>(with_used ? used : 0)};
}

std::string Show(const Record& r) {
  char text[64];
  std::snprintf(text, sizeof text, "ret %u {%04X %04X} used %u", r[0], r[1], r[2], r[3]);
  return text;
}

// Counts the entries where ours differs from the dump and shows the first few.
class Tally {
 public:
  explicit Tally(std::string what) : what_(std::move(what)) {}
  void Check(unsigned input, const Record& ours, const Record& windows) {
    if (ours == windows) return;
    // The count goes up for every difference; only the text stops after kExamplesShown, which
    // keeps a badly broken code page readable.
    if (differences_++ < kExamplesShown) {
      examples_ << "\n  " << std::hex << input << std::dec << ": ours " << Show(ours)
                << ", Windows " << Show(windows);
    }
  }
  // The verdict is given when the Tally goes out of scope, so a test has only to call Check. It
  // has to be an EXPECT, as ASSERT macros return from the function and cannot stand in a
  // destructor.
  ~Tally() {
    std::printf("%-40s %d differences\n", what_.c_str(), differences_);
    EXPECT_EQ(differences_, 0) << what_ << examples_.str();
  }
  // A copy would print and judge the same differences a second time.
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;

 private:
  std::string what_;
  int differences_ = 0;
  std::ostringstream examples_;
};

class WineDifferentialTest : public ::testing::TestWithParam<nls::UINT> {};

TEST_P(WineDifferentialTest, ReadingEveryByteSequence) {
  const nls::UINT cp = GetParam();
  const std::vector<Record> dump = ReadDump(cp);
  // ReadDump has already recorded the failure, so this return does not let the test pass.
  if (dump.empty()) return;
  Tally singles("cp" + std::to_string(cp) + " single bytes -> UTF-16");
  for (unsigned b = 0; b < kSingles; ++b) {
    const char in[1] = {static_cast<char>(b)};
    singles.Check(b, Decode(cp, in, 1), dump[b]);
  }
  Tally pairs("cp" + std::to_string(cp) + " byte pairs -> UTF-16");
  int wine_faults = 0;
  for (unsigned pair = 0; pair < kPairs; ++pair) {
    // The high byte comes first, as in the dump's lead * 256 + trail: pair 0x8140 is the bytes 81
    // 40 and is compared with record 256 + 33088 = 33344.
    const char in[2] = {static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)};
    const Record ours = Decode(cp, in, 2);
    pairs.Check(pair, ours, dump[kSingles + pair]);
    // This is only a count for the printout and fails nothing. Outside UTF-8 both functions make
    // the same call.
    if (ours != DecodeOurs(cp, in, 2)) ++wine_faults;
  }
  if (cp == nls::CP_UTF8) {
    std::printf("%-40s %d (utf8_wine_faults.h)\n", "cp65001 pairs where Wine loses text",
                wine_faults);
  }
}

TEST_P(WineDifferentialTest, WritingEveryBmpUnit) {
  const nls::UINT cp = GetParam();
  const std::vector<Record> dump = ReadDump(cp);
  if (dump.empty()) return;
  // The three runs follow one another from here. U+20AC is 8364, so its records are 74156 with the
  // used flag, 139692 without it and 205228 with no best fit.
  const std::size_t base = kSingles + kPairs;
  Tally with_used("cp" + std::to_string(cp) + " UTF-16 -> bytes, used flag");
  Tally plain("cp" + std::to_string(cp) + " UTF-16 -> bytes");
  Tally no_best_fit("cp" + std::to_string(cp) + " UTF-16 -> bytes, no best fit");
  for (unsigned u = 0; u < kUnits; ++u) {
    const auto unit = static_cast<char16_t>(u);
    with_used.Check(u, Encode(cp, 0, unit, true), dump[base + u]);
    plain.Check(u, Encode(cp, 0, unit, false), dump[base + kUnits + u]);
    no_best_fit.Check(u, Encode(cp, nls::WC_NO_BEST_FIT_CHARS, unit, true),
                      dump[base + 2 * kUnits + u]);
  }
}

// The records are read as raw structures, so this program and wine_dump.exe must lay out
// SequenceRecord alike. As with ReadDump, an empty result means the failure is already recorded.
std::vector<SequenceRecord> ReadSequenceDump(nls::UINT code_page) {
  const std::string path =
      std::string(ZORVANE_NLS_DUMP_DIR) + "/seq" + std::to_string(code_page) + ".bin";
  std::ifstream in(path, std::ios::binary);
  std::vector<SequenceRecord> records(2 * kSequenceCount);
  const auto size = static_cast<std::streamsize>(records.size() * sizeof(SequenceRecord));
  in.read(reinterpret_cast<char*>(records.data()), size);
  if (!in || in.gcount() != size) {
    ADD_FAILURE() << "cannot read " << path << " (the nls.wine_dump test writes it)";
    records.clear();
  }
  return records;
}

// All slots are compared, including those the call should have left alone. These still hold the
// sentinel, so a write past the reported length counts as a difference.
bool SameRecord(const SequenceRecord& a, const SequenceRecord& b) {
  return a.ret == b.ret && a.error == b.error && a.used == b.used &&
         std::equal(std::begin(a.slots), std::end(a.slots), std::begin(b.slots));
}

std::string ShowRecord(const SequenceRecord& r) {
  std::ostringstream text;
  text << "ret " << r.ret << " error " << r.error << " used " << r.used << " {" << std::hex;
  for (unsigned short slot : r.slots) text << ' ' << slot;
  text << " }";
  return text.str();
}

// Mixed broken and valid text into buffers of every size, the same calls as
// wine_dump.exe made: partial writes, sizing, -1 lengths, default characters.
TEST_P(WineDifferentialTest, MixedSequencesIntoEveryBufferSize) {
  const nls::UINT cp = GetParam();
  const std::vector<SequenceRecord> dump = ReadSequenceDump(cp);
  if (dump.empty()) return;
  // The random state starts at the code page number, as in wine_dump, and runs on from the reading
  // calls into the writing calls. Each call must draw its sequence exactly once and in the same
  // order, or every later record is compared with a different call.
  unsigned state = cp;
  int decode_differences = 0;
  int encode_differences = 0;
  int wine_faults = 0;
  std::ostringstream examples;
  for (std::size_t n = 0; n < 2 * static_cast<std::size_t>(kSequenceCount); ++n) {
    SequenceRecord ours{};
    // A call that leaves the last error alone is then recorded with this value, not with the error
    // of an earlier call.
    nls::SetLastError(CASE_ERROR_UNTOUCHED);
    const bool encode = n >= static_cast<std::size_t>(kSequenceCount);
    std::ostringstream call;
    call << std::hex;
    if (!encode) {
      DecodeSequence s;
      MakeDecodeSequence(&state, cp, &s);
      char16_t buffer[kSequenceSlots];
      std::fill(std::begin(buffer), std::end(buffer), nls_test::kUnitSentinel);
      const auto* bytes = reinterpret_cast<const char*>(s.bytes);
      for (unsigned char byte : s.bytes) call << ' ' << static_cast<unsigned>(byte);
      call << std::dec << ", length " << s.length << ", capacity " << s.capacity << ", flags "
           << s.flags;
      // With capacity 0 the output pointer is null as well, just as wine_dump passes it.
      ours.ret = Read(cp, s.flags, bytes, s.length, s.capacity != 0 ? buffer : nullptr, s.capacity);
      std::copy(std::begin(buffer), std::end(buffer), std::begin(ours.slots));
      // For UTF-8 the call is made again without the faults put back, only to count where they
      // matter. The return value, last error and whole buffer are compared, as a fault may show in
      // just one of them.
      if (cp == nls::CP_UTF8) {
        const nls::DWORD error = nls::GetLastError();
        char16_t plain[kSequenceSlots];
        std::fill(std::begin(plain), std::end(plain), nls_test::kUnitSentinel);
        nls::SetLastError(CASE_ERROR_UNTOUCHED);
        const int ret = nls::MultiByteToWideChar(cp, s.flags, bytes, s.length,
                                                 s.capacity != 0 ? plain : nullptr, s.capacity);
        if (ret != ours.ret || nls::GetLastError() != error ||
            !std::equal(std::begin(plain), std::end(plain), std::begin(buffer))) {
          ++wine_faults;
        }
        // The second call has changed the last error; ours.error is read further down and must be
        // that of the first call.
        nls::SetLastError(error);
      }
    } else {
      EncodeSequence s;
      MakeEncodeSequence(&state, cp, &s);
      char16_t units[kSequenceMaxLength + 1];
      // The whole array is copied, not s.length units, because a length of -1 makes the call read
      // up to the NUL.
      std::copy(std::begin(s.units), std::end(s.units), std::begin(units));
      for (unsigned short unit : s.units) call << ' ' << unit;
      call << std::dec << ", length " << s.length << ", capacity " << s.capacity << ", flags "
           << s.flags << ", used flag " << s.used_flag;
      unsigned char buffer[kSequenceSlots];
      std::fill(std::begin(buffer), std::end(buffer), nls_test::kSentinel<unsigned char>);
      nls::BOOL used = CASE_USED_UNTOUCHED;
      // A default character whose first byte is 0 stands for none and is passed as null, by the
      // same rule as in wine_dump.
      ours.ret = nls::WideCharToMultiByte(
          cp, s.flags, units, s.length, s.capacity != 0 ? reinterpret_cast<char*>(buffer) : nullptr,
          s.capacity, s.default_char[0] != 0 ? s.default_char : nullptr,
          s.used_flag != 0 ? &used : nullptr);
      // -1 marks a call made without the flag, so it cannot be mistaken for a flag that was passed
      // and left untouched.
      ours.used = s.used_flag != 0 ? used : -1;
      std::copy(std::begin(buffer), std::end(buffer), std::begin(ours.slots));
    }
    ours.error = nls::GetLastError();
    if (SameRecord(ours, dump[n])) continue;
    // The two directions are counted apart, and each shows its own first few examples, so many
    // reading differences do not hide the writing ones.
    int& differences = encode ? encode_differences : decode_differences;
    if (differences++ < kExamplesShown) {
      examples << "\n  " << (encode ? "writing" : "reading") << " call " << n << ":" << call.str()
               << "\n    ours    " << ShowRecord(ours) << "\n    Windows " << ShowRecord(dump[n]);
    }
  }
  std::printf("cp%-5u mixed reading calls %14d differences\n", cp, decode_differences);
  std::printf("cp%-5u mixed writing calls %14d differences\n", cp, encode_differences);
  if (cp == nls::CP_UTF8) {
    std::printf("cp%-5u reading calls where Wine loses text %d (utf8_wine_faults.h)\n", cp,
                wine_faults);
  }
  EXPECT_EQ(decode_differences + encode_differences, 0) << examples.str();
}

// Each code page listed here needs its cpNNN.bin and seqNNN.bin, so wine_dump.exe must have been
// run with the same numbers.
INSTANTIATE_TEST_SUITE_P(CodePages, WineDifferentialTest,
                         ::testing::Values(ZORVANE_NLS_DUMP_CODE_PAGES), nls_test::CodePageName);

// The expectations of the case table are Windows' own: each case as Wine ran it.
TEST(WineCaseTableTest, CaseTableIsWhatWindowsDoes) {
  std::ifstream in(std::string(ZORVANE_NLS_DUMP_DIR) + "/cases.txt");
  ASSERT_TRUE(in) << "cannot read cases.txt (the nls.wine_dump test writes it)";
  std::string line;
  for (const ConversionCase& c : kConversionCases) {
    // The file has one line per case in table order. A missing line or a wrong name ends the test,
    // since all later lines would be matched with the wrong cases.
    ASSERT_TRUE(std::getline(in, line)) << "no result for " << c.name;
    std::istringstream fields(line);
    std::string name;
    int ret = 0;
    unsigned long error = 0;
    int used = 0;
    fields >> name >> ret >> error >> used;
    ASSERT_EQ(name, c.name);
    std::string rest(std::istreambuf_iterator<char>(fields), {});
    std::vector<std::uint32_t> buffer = nls_test::ParseHex(rest);
    const std::uint32_t sentinel =
        c.encode ? nls_test::kSentinel<unsigned char> : nls_test::kUnitSentinel;
    std::vector<std::uint32_t> expected = nls_test::ParseHex(c.expected_output);
    // The table lists only what a case writes; the rest of the buffer must still hold the
    // sentinel. For a reading case with capacity 4 the dump has 8 units, so two expected units are
    // followed by six of CCCC.
    expected.resize(buffer.size(), sentinel);
    EXPECT_EQ(ret, c.expected_return) << c.name;
    EXPECT_EQ(error, c.expected_error) << c.name;
    EXPECT_EQ(used, c.expected_used) << c.name;
    EXPECT_EQ(buffer, expected) << c.name;
  }
}

}  // namespace
