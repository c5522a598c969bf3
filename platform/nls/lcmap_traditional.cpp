#include "nls/lcmap_traditional.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "nls/nls.h"
#include "nls/s2t/traditional_mapping.h"

namespace nls::detail {
namespace {

constexpr UINT kGbk = 936;
// Runs are mapped in groups of about this many bytes, so that the scratch
// buffers stay small and in cache whatever the size of the text.
constexpr std::size_t kGroupBytes = 32 * 1024;

bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

// A stretch of consecutive well-formed pairs. Phrases never reach across the
// bytes between two runs: those are ASCII or broken, and no phrase holds them.
struct Run {
  std::size_t offset;  // in the source
  std::size_t pairs;
};

class GroupMapper {
 public:
  explicit GroupMapper(char* dest) : dest_(dest) { bytes_.reserve(kGroupBytes + 2); }

  void AddPair(const unsigned char* pair) {
    bytes_.push_back(static_cast<char>(pair[0]));
    bytes_.push_back(static_cast<char>(pair[1]));
  }
  void EndRun(std::size_t offset, std::size_t pairs) { runs_.push_back({offset, pairs}); }
  std::size_t size() const { return bytes_.size(); }

  // Maps the runs gathered so far and writes the characters that change.
  bool Flush();

 private:
  bool Decode();
  bool EncodeChanges();

  char* dest_;
  std::vector<char> bytes_;  // the pairs of runs_, one after another
  std::vector<Run> runs_;
  std::vector<char16_t> units_;
  std::vector<std::uint32_t> changed_at_;  // pair index in the group
  std::vector<char16_t> changed_;
  std::vector<char> encoded_;
  std::vector<char16_t> read_back_;
};

bool GroupMapper::Decode() {
  const std::size_t pairs = bytes_.size() / 2;
  units_.resize(pairs);
  // Well-formed pairs read one unit each in any double-byte decoder.
  const int written = MultiByteToWideChar(kGbk, 0, bytes_.data(), static_cast<int>(bytes_.size()),
                                          units_.data(), static_cast<int>(pairs));
  if (written == 0) return false;
  if (static_cast<std::size_t>(written) != pairs) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

bool GroupMapper::EncodeChanges() {
  const std::size_t count = changed_.size();
  encoded_.resize(2 * count);
  const int written =
      WideCharToMultiByte(kGbk, 0, changed_.data(), static_cast<int>(count), encoded_.data(),
                          static_cast<int>(encoded_.size()), nullptr, nullptr);
  if (written == 0) return false;
  encoded_.resize(static_cast<std::size_t>(written));
  read_back_.resize(count);
  const int read = MultiByteToWideChar(kGbk, 0, encoded_.data(), written, read_back_.data(),
                                       static_cast<int>(count));
  if (read == 0) return false;
  // A target the code page writes as anything but the same character in two
  // bytes (a best fit, a default) is not written: the source keeps its own.
  const bool aligned = static_cast<std::size_t>(read) == count;
  std::size_t run = 0, run_first = 0;  // the run holding the current change
  std::size_t byte = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* at = reinterpret_cast<const unsigned char*>(encoded_.data()) + byte;
    const bool pair = byte + 1 < encoded_.size() && IsLeadByte(at[0]) && IsTrailByte(at[1]);
    byte += pair ? 2 : 1;
    if (!pair || !aligned || read_back_[i] != changed_[i]) continue;
    const std::size_t index = changed_at_[i];
    while (index >= run_first + runs_[run].pairs) run_first += runs_[run++].pairs;
    char* target = dest_ + runs_[run].offset + 2 * (index - run_first);
    target[0] = static_cast<char>(at[0]);
    target[1] = static_cast<char>(at[1]);
  }
  return true;
}

bool GroupMapper::Flush() {
  if (runs_.empty()) return true;
  if (!Decode()) return false;
  changed_at_.resize(units_.size());
  changed_.resize(units_.size());
  std::size_t first = 0, count = 0;
  for (const Run& run : runs_) {
    const std::size_t found = s2t::FindTraditionalChanges(
        units_.data() + first, run.pairs, changed_at_.data() + count, changed_.data() + count);
    for (std::size_t i = count; i < count + found; ++i) {
      changed_at_[i] += static_cast<std::uint32_t>(first);
    }
    first += run.pairs;
    count += found;
  }
  changed_at_.resize(count);
  changed_.resize(count);
  const bool ok = count == 0 || EncodeChanges();
  bytes_.clear();
  runs_.clear();
  return ok;
}

}  // namespace

bool MapGbkToTraditional(const char* src, std::size_t length, char* dest) {
  std::memcpy(dest, src, length);
  const auto* const begin = reinterpret_cast<const unsigned char*>(src);
  const auto* const end = begin + length;
  auto pair_at = [end](const unsigned char* p) {
    return end - p > 1 && IsLeadByte(p[0]) && IsTrailByte(p[1]);
  };
  GroupMapper group(dest);
  const unsigned char* p = begin;
  while (p < end) {
    if (*p < 0x81 || !pair_at(p)) {
      ++p;
      continue;
    }
    const unsigned char* const run = p;
    do {
      group.AddPair(p);
      p += 2;
    } while (pair_at(p));
    group.EndRun(static_cast<std::size_t>(run - begin), static_cast<std::size_t>(p - run) / 2);
    if (group.size() >= kGroupBytes && !group.Flush()) return false;
  }
  return group.Flush();
}

}  // namespace nls::detail
