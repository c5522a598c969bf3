// SPDX-License-Identifier: GPL-3.0-or-later
// Throughput of our code page conversions against ICU and glibc iconv on the
// same 50 MB text in the same run: GBK -> UTF-16 and UTF-16 -> cp950; and GBK
// straight to cp950 in one pass against our two calls. Prints the ratios at
// the end, with the commit and the machine.
#include <benchmark/benchmark.h>
#include <errno.h>
#include <iconv.h>
#include <unicode/ucnv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "nls/nls.h"
#include "nls/transcode/gbk_to_big5.h"

namespace {

// A floor, not an exact size: ReadRepeated stops at the first whole copy that reaches it, so a
// file of 3,000,000 bytes is appended 17 times and gives 51,000,000. Lengths are later cast to int
// for the conversion calls, so the texts must stay well below 2^31 bytes.
constexpr std::size_t kTextBytes = 50u * 1000u * 1000u;

// The file repeated until it holds at least kTextBytes, whole copies only.
std::string ReadRepeated(const char* path) {
  // A missing file is not told apart from an empty one here: the failed stream simply yields no
  // characters.
  std::ifstream in(path, std::ios::binary);
  const std::string once{std::istreambuf_iterator<char>(in), {}};
  // An empty copy would never bring the text up to kTextBytes, so the loop below could not end.
  if (once.empty()) throw std::runtime_error(std::string("empty or missing ") + path);
  std::string text;
  while (text.size() < kTextBytes) text += once;
  return text;
}

// Two calls: the first, with no buffer, returns the number of units, and the second fills a string
// of exactly that size. The explicit length means that no terminating zero is counted or written.
std::u16string DecodeWithNls(unsigned code_page, const std::string& bytes) {
  const int length = static_cast<int>(bytes.size());
  const int n = nls::MultiByteToWideChar(code_page, 0, bytes.data(), length, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(n), u'\0');
  nls::MultiByteToWideChar(code_page, 0, bytes.data(), length, wide.data(), n);
  return wide;
}

// One input text in the forms the benchmarks need. All of them are prepared ahead, so that no
// timed loop includes making its own input.
struct Texts {
  std::string gbk;         // GBK text, the input of the first direction
  std::string mapped;      // the same made Traditional by LCMapStringA, still GBK
  std::u16string wide;     // UTF-16 text that Big5 holds, the input of the second
  std::size_t big5_bytes;  // its size in code page 950
};

// Filters UTF-16 units and not GBK bytes, because the second byte of a GBK character can itself
// lie below 0x80 and a byte filter would cut such characters in half. Spaces and line breaks go
// too, while both halves of a surrogate pair are kept.
std::u16string WithoutAscii(const std::u16string& text) {
  std::u16string result;
  for (char16_t unit : text) {
    if (unit >= 0x80) result += unit;
  }
  return result;
}

// The inverse of DecodeWithNls, with the same pair of calls: one for the size, one to write. It
// passes no default character and does not ask whether one was used.
std::string EncodeWithNls(unsigned code_page, const std::u16string& wide) {
  const int length = static_cast<int>(wide.size());
  const int m =
      nls::WideCharToMultiByte(code_page, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(m), '\0');
  nls::WideCharToMultiByte(code_page, 0, wide.data(), length, bytes.data(), m, nullptr, nullptr);
  return bytes;
}

// Text 0: the manual pages as they are (mostly ASCII markup). Text 1: only
// their Chinese characters and other non-ASCII ones, where no ASCII shortcut
// helps; repeated to the same size.
const Texts& GetTexts(int which) {
  // Built once, at the first call, and kept until the process ends, so the references handed out
  // stay valid. The first call comes from AddAgreement, before any benchmark runs.
  static const std::vector<Texts> texts = [] {
    Texts whole;
    whole.gbk = ReadRepeated(ZORVANE_BENCH_GBK);
    const std::string big5 = ReadRepeated(ZORVANE_BENCH_BIG5);
    // Decoded from the Big5 file rather than taken from the GBK text, so that the second direction
    // is fed characters that code page 950 has.
    whole.wide = DecodeWithNls(950, big5);
    whole.big5_bytes = big5.size();

    Texts dense;
    // What remains of the already repeated text, so it can be several megabytes long; the loop
    // then tops it up with whole copies. If 12 MB remain, five copies make 60 MB. Both source
    // files must hold some non-ASCII text, since the loops end only by growing.
    const std::string gbk_once = EncodeWithNls(936, WithoutAscii(DecodeWithNls(936, whole.gbk)));
    while (dense.gbk.size() < kTextBytes) dense.gbk += gbk_once;
    // The wide text is measured in bytes, two for each unit, so its loop ends at 25 million units
    // or more.
    const std::u16string wide_once = WithoutAscii(whole.wide);
    while (dense.wide.size() * 2 < kTextBytes) dense.wide += wide_once;
    // No file of this text exists to take the size from, so it is encoded once just to count the
    // bytes.
    dense.big5_bytes = EncodeWithNls(950, dense.wide).size();
    // Goes through pointers so that both originals are filled in, and has to come before the
    // return, which copies them into the vector.
    for (Texts* t : {&whole, &dense}) {
      // The mapping works within GBK and gets an output buffer of the input's size; the string
      // keeps that size whatever the call returns.
      t->mapped.assign(t->gbk.size(), '\0');
      nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, t->gbk.data(),
                        static_cast<int>(t->gbk.size()), t->mapped.data(),
                        static_cast<int>(t->mapped.size()));
    }
    return std::vector<Texts>{whole, dense};
  }();
  // An index other than 0 or 1 throws std::out_of_range.
  return texts.at(static_cast<std::size_t>(which));
}

// --- The three converters, each writing into a buffer sized beforehand. ---

std::size_t OursGbkToUtf16(const std::string& in, std::vector<char16_t>& out) {
  // A GBK character of one or two bytes becomes one unit, so a buffer with as many units as the
  // input has bytes is enough. Returns the units written, which can be far fewer than out.size().
  return static_cast<std::size_t>(nls::MultiByteToWideChar(
      936, 0, in.data(), static_cast<int>(in.size()), out.data(), static_cast<int>(out.size())));
}

std::size_t OursUtf16To950(const std::u16string& in, std::vector<char>& out) {
  return static_cast<std::size_t>(
      nls::WideCharToMultiByte(950, 0, in.data(), static_cast<int>(in.size()), out.data(),
                               static_cast<int>(out.size()), nullptr, nullptr));
}

// Mapped GBK to cp950 as the conversion routine does it, through UTF-16
// (without its sizing calls), and in one pass with the count of what was
// replaced.
std::size_t OursGbkTo950TwoCalls(const std::string& in, std::vector<char16_t>& wide,
                                 std::vector<char>& out) {
  // Only this many units of the buffer hold text. The second call must be given this count and not
  // wide.size(), or it would also convert the unused tail.
  const int units = nls::MultiByteToWideChar(936, 0, in.data(), static_cast<int>(in.size()),
                                             wide.data(), static_cast<int>(wide.size()));
  return static_cast<std::size_t>(nls::WideCharToMultiByte(
      950, 0, wide.data(), units, out.data(), static_cast<int>(out.size()), nullptr, nullptr));
}

// Get() is used without a null check: AddAgreement, which main runs before the benchmarks, throws
// when there is no table.
std::size_t OursGbkTo950OnePass(const std::string& in, std::vector<char>& out) {
  std::size_t written = 0;
  nls::GbkToBig5Replaced replaced;
  nls::GbkToBig5::Get()->Convert(in.data(), in.size(), out.data(), written, replaced);
  // The counts of replaced characters are part of the work being timed; this keeps the compiler
  // from dropping them as unused.
  benchmark::DoNotOptimize(replaced);
  return written;
}

// The caller owns the converter and releases it with ucnv_close. The status must start as
// U_ZERO_ERROR, because ICU functions return at once when handed a failure.
UConverter* OpenIcu(const char* name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* cnv = ucnv_open(name, &status);
  if (U_FAILURE(status)) throw std::runtime_error(std::string("ICU cannot open ") + name);
  return cnv;
}

// ucnv_toUChars resets the converter before it starts, so one converter serves every iteration.
std::size_t IcuGbkToUtf16(UConverter* cnv, const std::string& in, std::vector<char16_t>& out) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n =
      ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                    in.data(), static_cast<int32_t>(in.size()), &status);
  // When the buffer is too small ICU still returns the length it would have needed; the check
  // turns that into 0, so a cut conversion does not pass for a full one. A mere warning, as for
  // output that leaves no room for a terminator, counts as success.
  return U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0;
}

std::size_t IcuUtf16To950(UConverter* cnv, const std::u16string& in, std::vector<char>& out) {
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = ucnv_fromUChars(cnv, out.data(), static_cast<int32_t>(out.size()),
                                    reinterpret_cast<const UChar*>(in.data()),
                                    static_cast<int32_t>(in.size()), &status);
  return U_SUCCESS(status) ? static_cast<std::size_t>(n) : 0;
}

// glibc stops at what it cannot convert; skip the unit and write '?', as the
// others do with their default characters, so that every run covers the text.
std::size_t Iconv(iconv_t cd, const char* in, std::size_t in_bytes, std::size_t in_unit, char* out,
                  std::size_t out_bytes, const char* replacement, std::size_t replacement_bytes) {
  // Puts the descriptor back in its initial state, since the same one is used for every iteration
  // and an earlier call may have stopped in the middle of the text.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // iconv takes a non-const pointer to its input but only reads through it.
  char* src = const_cast<char*>(in);
  char* dst = out;
  std::size_t src_left = in_bytes;
  std::size_t dst_left = out_bytes;
  while (src_left > 0) {
    // iconv moves both pointers and both counts as far as it got, even when it fails, so the next
    // round resumes exactly at the offending input. Success means that the whole input was
    // consumed.
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1)) break;
    // EILSEQ is input that is invalid or has no counterpart, EINVAL a character cut off at the
    // end. Anything else, such as a full output buffer, ends the run, as does having no room for
    // the replacement.
    if ((errno != EILSEQ && errno != EINVAL) || dst_left < replacement_bytes) break;
    // One byte for GBK, two for UTF-16, which keeps the position on a unit boundary. The input
    // must be a multiple of in_unit long, or the subtraction below could wrap around.
    src += in_unit;
    src_left -= in_unit;
    for (std::size_t i = 0; i < replacement_bytes; ++i) *dst++ = replacement[i];
    dst_left -= replacement_bytes;
  }
  // Always in bytes, so a caller that wants UTF-16 units halves it.
  return out_bytes - dst_left;
}

// --- Benchmarks. ---

void BM_GbkToUtf16_Ours(benchmark::State& state) {
  // The benchmark's argument, shown as chinese_only, is the index of the text. The text and the
  // buffer are ready before the timed loop starts.
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char16_t> out(t.gbk.size());
  for (auto _ : state) benchmark::DoNotOptimize(OursGbkToUtf16(t.gbk, out));
  // The rate is counted on input bytes in all these benchmarks, so converters with outputs of
  // different length remain comparable. It becomes the bytes_per_second counter that RatioReporter
  // reads.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.gbk.size()));
}

void BM_GbkToUtf16_Icu(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char16_t> out(t.gbk.size());
  UConverter* cnv = OpenIcu("windows-936-2000");
  for (auto _ : state) benchmark::DoNotOptimize(IcuGbkToUtf16(cnv, t.gbk, out));
  ucnv_close(cnv);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.gbk.size()));
}

void BM_GbkToUtf16_Iconv(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char16_t> out(t.gbk.size());
  // The byte order is spelled out because plain UTF-16 would make glibc put a byte order mark in
  // front of the text.
  iconv_t cd = iconv_open("UTF-16LE", "GBK");
  // A question mark as one little-endian UTF-16 unit, low byte first.
  const char replacement[2] = {'?', '\0'};
  for (auto _ : state) {
    benchmark::DoNotOptimize(Iconv(cd, t.gbk.data(), t.gbk.size(), 1,
                                   reinterpret_cast<char*>(out.data()), out.size() * 2, replacement,
                                   2));
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.gbk.size()));
}

void BM_Utf16To950_Ours(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char> out(t.wide.size() * 2);
  for (auto _ : state) benchmark::DoNotOptimize(OursUtf16To950(t.wide, out));
  // Two bytes for each unit: 25 million units count as 50 MB of input.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.wide.size() * 2));
}

void BM_Utf16To950_Icu(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char> out(t.wide.size() * 2);
  UConverter* cnv = OpenIcu("windows-950-2000");
  for (auto _ : state) benchmark::DoNotOptimize(IcuUtf16To950(cnv, t.wide, out));
  ucnv_close(cnv);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.wide.size() * 2));
}

void BM_Utf16To950_Iconv(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char> out(t.wide.size() * 2);
  // The BIG5 table of glibc is not identical to code page 950, so some characters may come out
  // differently from the other two converters.
  iconv_t cd = iconv_open("BIG5", "UTF-16LE");
  for (auto _ : state) {
    benchmark::DoNotOptimize(Iconv(cd, reinterpret_cast<const char*>(t.wide.data()),
                                   t.wide.size() * 2, 2, out.data(), out.size(), "?", 1));
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.wide.size() * 2));
}

void BM_GbkTo950_TwoCalls(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char16_t> wide(t.mapped.size());
  // Both ways to code page 950 get an output buffer of the same capacity, so only the conversion
  // itself differs.
  std::vector<char> out(nls::GbkToBig5::CapacityFor(t.mapped.size()));
  for (auto _ : state) benchmark::DoNotOptimize(OursGbkTo950TwoCalls(t.mapped, wide, out));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.mapped.size()));
}

void BM_GbkTo950_OnePass(benchmark::State& state) {
  const Texts& t = GetTexts(static_cast<int>(state.range(0)));
  std::vector<char> out(nls::GbkToBig5::CapacityFor(t.mapped.size()));
  for (auto _ : state) benchmark::DoNotOptimize(OursGbkTo950OnePass(t.mapped, out));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(t.mapped.size()));
}

// PrintRatios looks results up by function name and by arguments such as chinese_only:0, so
// renaming either here means changing it there. The rates are taken from wall-clock time, not CPU
// time.
BENCHMARK(BM_GbkToUtf16_Ours)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GbkToUtf16_Icu)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GbkToUtf16_Iconv)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Utf16To950_Ours)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Utf16To950_Icu)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Utf16To950_Iconv)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_GbkTo950_TwoCalls)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GbkTo950_OnePass)
    ->ArgName("chinese_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// --- What the run is about, and the ratios. ---

std::string CommandOutput(const std::string& command) {
  // Holds only what the command writes to standard output. Its exit status is not looked at, so a
  // command that fails silently gives an empty string.
  std::string result;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result += buffer;
    pclose(pipe);
  }
  while (!result.empty() && (result.back() == '\n' || result.back() == ' ')) result.pop_back();
  return result;
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // The value starts two characters after the colon, past the space that follows it. Where
    // /proc/cpuinfo has no such line the result is "unknown".
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown";
}

// Units where two converters' outputs differ (plus the difference in length).
template <typename Unit>
std::size_t Mismatches(const std::vector<Unit>& a, std::size_t a_size, const std::vector<Unit>& b,
                       std::size_t b_size) {
  // The sizes are passed separately because the vectors are longer than the text in them. Lengths
  // 5 and 3 with one difference in the first three units count as 3. Units are compared by
  // position, so one extra unit early on makes nearly everything after it differ.
  std::size_t count = a_size > b_size ? a_size - b_size : b_size - a_size;
  for (std::size_t i = 0; i < std::min(a_size, b_size); ++i) count += a[i] != b[i] ? 1u : 0u;
  return count;
}

// The three must write the same text, or the comparison would mean little.
void AddAgreement(int which) {
  const Texts& t = GetTexts(which);
  // Keeps the two texts' context entries under separate keys.
  const std::string label = which == 0 ? "" : "chinese_only_";
  std::vector<char16_t> ours(t.gbk.size()), icu(t.gbk.size()), glibc(t.gbk.size());
  const std::size_t n_ours = OursGbkToUtf16(t.gbk, ours);
  UConverter* cnv936 = OpenIcu("windows-936-2000");
  const std::size_t n_icu = IcuGbkToUtf16(cnv936, t.gbk, icu);
  ucnv_close(cnv936);
  iconv_t cd = iconv_open("UTF-16LE", "GBK");
  const char replacement[2] = {'?', '\0'};
  // Halved because Iconv counts bytes while the other two return units.
  const std::size_t n_glibc =
      Iconv(cd, t.gbk.data(), t.gbk.size(), 1, reinterpret_cast<char*>(glibc.data()),
            glibc.size() * 2, replacement, 2) /
      2;
  iconv_close(cd);
  benchmark::AddCustomContext(label + "gbk_to_utf16",
                              std::to_string(t.gbk.size()) + " bytes -> " + std::to_string(n_ours) +
                                  " units; units differing from ICU " +
                                  std::to_string(Mismatches(ours, n_ours, icu, n_icu)) +
                                  ", from iconv " +
                                  std::to_string(Mismatches(ours, n_ours, glibc, n_glibc)));

  std::vector<char> b_ours(t.wide.size() * 2), b_icu(t.wide.size() * 2), b_glibc(t.wide.size() * 2);
  const std::size_t m_ours = OursUtf16To950(t.wide, b_ours);
  UConverter* cnv950 = OpenIcu("windows-950-2000");
  const std::size_t m_icu = IcuUtf16To950(cnv950, t.wide, b_icu);
  ucnv_close(cnv950);
  cd = iconv_open("BIG5", "UTF-16LE");
  const std::size_t m_glibc = Iconv(cd, reinterpret_cast<const char*>(t.wide.data()),
                                    t.wide.size() * 2, 2, b_glibc.data(), b_glibc.size(), "?", 1);
  iconv_close(cd);
  benchmark::AddCustomContext(
      label + "utf16_to_950",
      std::to_string(t.wide.size()) + " units -> " + std::to_string(m_ours) +
          " bytes (text read from " + std::to_string(t.big5_bytes) +
          " Big5 bytes); bytes differing from ICU " +
          std::to_string(Mismatches(b_ours, m_ours, b_icu, m_icu)) + ", from iconv " +
          std::to_string(Mismatches(b_ours, m_ours, b_glibc, m_glibc)));

  // Checked before the first use below, which also covers the one-pass benchmark that runs later.
  if (nls::GbkToBig5::Get() == nullptr) throw std::runtime_error("no one-pass GBK-to-cp950 table");
  std::vector<char16_t> wide(t.mapped.size());
  // The second vector takes its size from the first, which is already constructed at that point.
  std::vector<char> two(nls::GbkToBig5::CapacityFor(t.mapped.size())), one(two.size());
  const std::size_t two_size = OursGbkTo950TwoCalls(t.mapped, wide, two);
  const std::size_t one_size = OursGbkTo950OnePass(t.mapped, one);
  benchmark::AddCustomContext(label + "mapped_gbk_to_950",
                              std::to_string(t.mapped.size()) + " bytes -> " +
                                  std::to_string(one_size) +
                                  " bytes; bytes differing from two calls " +
                                  std::to_string(Mismatches(one, one_size, two, two_size)));
}

// Prints the usual console table and, on the way, keeps one throughput per benchmark for
// PrintRatios to compare after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Drops the other aggregates, such as the mean and the standard deviation, which would
      // otherwise overwrite the figure.
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const auto it = run.counters.find("bytes_per_second");
      if (it == run.counters.end()) continue;
      // For example BM_GbkToUtf16_Ours/chinese_only:0, the form that PrintRatios builds.
      const std::string name = run.run_name.function_name + "/" + run.run_name.args;
      // Plain runs overwrite one another until a median arrives; from then on only a median may
      // replace the value. The set is a member because a benchmark's runs and its aggregates can
      // arrive in separate calls.
      if (median || !has_median_.contains(name)) throughput_[name] = it->second.value;
      if (median) has_median_.insert(name);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios(std::ostream& out) const {
    for (const char* text : {"chinese_only:0", "chinese_only:1"}) {
      for (const char* direction : {"BM_GbkToUtf16", "BM_Utf16To950"}) {
        const std::string suffix = std::string("/") + text;
        const double ours = Throughput(std::string(direction) + "_Ours" + suffix);
        // Adding 3 to the pointer skips the BM_ prefix, so the line starts with GbkToUtf16 or
        // Utf16To950.
        out << direction + 3 << suffix << ": ours " << ours / 1e6 << " MB/s";
        for (const char* peer : {"Icu", "Iconv"}) {
          const double theirs = Throughput(std::string(direction) + "_" + peer + suffix);
          // Zero means that the peer was not run, as when a filter left it out; it is omitted and
          // nothing is divided by zero.
          if (theirs > 0) {
            out << ", " << ours / theirs << "x " << peer << " (" << theirs / 1e6 << " MB/s)";
          }
        }
        out << "\n";
      }
      const std::string suffix = std::string("/") + text;
      const double one = Throughput("BM_GbkTo950_OnePass" + suffix);
      const double two = Throughput("BM_GbkTo950_TwoCalls" + suffix);
      if (one > 0 && two > 0) {
        out << "GbkTo950" << suffix << ": one pass " << one / 1e6 << " MB/s, " << one / two
            << "x two calls (" << two / 1e6 << " MB/s)\n";
      }
    }
  }

 private:
  double Throughput(const std::string& name) const {
    const auto it = throughput_.find(name);
    return it != throughput_.end() ? it->second : 0;
  }
  std::map<std::string, double> throughput_;
  std::set<std::string> has_median_;
};

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so whatever is left for the next check is a mistake
  // in the command line.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::string source = ZORVANE_SOURCE_DIR;
  const std::string commit = CommandOutput("git -C '" + source + "' rev-parse --short HEAD");
  // Porcelain output has a line for each changed or untracked file and is empty for a clean tree.
  const bool dirty = !CommandOutput("git -C '" + source + "' status --porcelain").empty();
  benchmark::AddCustomContext("commit", commit + (dirty ? " (with uncommitted changes)" : ""));
  benchmark::AddCustomContext("nproc", CommandOutput("nproc"));
  benchmark::AddCustomContext("cpu_model", CpuModel());
  // The context is printed ahead of the results, so these calls must precede the run. They also
  // build the texts, and they do so even when a filter selects few benchmarks.
  AddAgreement(0);
  AddAgreement(1);
  RatioReporter reporter;
  // The same object must be used here and for PrintRatios, since the figures are stored in it.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::cout << "\nThroughput ratios (same run, input bytes per second):\n";
  reporter.PrintRatios(std::cout);
  benchmark::Shutdown();
  return 0;
}
