#include "nls/lcmap_traditional.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "nls/ascii_runs.h"
#include "nls/nls.h"
#include "nls/s2t/traditional_mapping.h"

namespace nls::detail {
namespace {

constexpr UINT kGbk = 936;
// Runs are mapped in groups of about this many bytes, so that the scratch
// buffers stay small and in cache whatever the size of the text.
constexpr std::size_t kGroupBytes = 32 * 1024;

constexpr bool IsLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
constexpr bool IsTrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

// Whether a byte may lead a pair and whether it may trail one, from a table:
// the run scan asks both for every pair of the text.
constexpr std::uint8_t kLead = 1, kTrail = 2;
constexpr std::array<std::uint8_t, 256> MakeByteRoles() {
  std::array<std::uint8_t, 256> roles{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<unsigned char>(byte);
    roles[byte] =
        static_cast<std::uint8_t>((IsLeadByte(b) ? kLead : 0) | (IsTrailByte(b) ? kTrail : 0));
  }
  return roles;
}
constexpr std::array<std::uint8_t, 256> kByteRoles = MakeByteRoles();

bool IsPair(const unsigned char* p) {
  return (kByteRoles[p[0]] & kLead) != 0 && (kByteRoles[p[1]] & kTrail) != 0;
}

// A stretch of consecutive well-formed pairs. Phrases never reach across the
// bytes between two runs: those are ASCII or broken, and no phrase holds them.
struct Run {
  std::size_t offset;  // in the source
  std::size_t pairs;
};

// Scratch vectors only ever grow: resizing one down and up again would clear
// its elements on every group.
template <typename T>
T* Room(std::vector<T>& v, std::size_t size) {
  if (v.size() < size) v.resize(size);
  return v.data();
}

class GroupMapper {
 public:
  explicit GroupMapper(char* dest) : dest_(dest) { bytes_.reserve(kGroupBytes + 2); }

  // A run of `pairs` well-formed pairs at `run`, `offset` bytes into the source.
  void AddRun(const unsigned char* run, std::size_t offset, std::size_t pairs) {
    bytes_.insert(bytes_.end(), run, run + 2 * pairs);
    runs_.push_back({offset, pairs});
  }
  std::size_t size() const { return bytes_.size(); }

  // Maps the runs gathered so far and writes the characters that change.
  bool Flush();

 private:
  bool Decode();
  bool EncodeChanges(std::size_t count);

  char* dest_;
  std::vector<unsigned char> bytes_;  // the pairs of runs_, one after another
  std::vector<Run> runs_;
  std::vector<char16_t> units_;
  std::vector<std::uint32_t> changed_at_;  // pair index in the group
  std::vector<char16_t> changed_;
  std::vector<char> encoded_;
  std::vector<char16_t> read_back_;
};

bool GroupMapper::Decode() {
  const std::size_t pairs = bytes_.size() / 2;
  // Well-formed pairs read one unit each in any double-byte decoder.
  const int written = MultiByteToWideChar(kGbk, 0, reinterpret_cast<const char*>(bytes_.data()),
                                          static_cast<int>(bytes_.size()), Room(units_, pairs),
                                          static_cast<int>(pairs));
  if (written == 0) return false;
  if (static_cast<std::size_t>(written) != pairs) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

bool GroupMapper::EncodeChanges(std::size_t count) {
  char* const encoded = Room(encoded_, 2 * count);
  const int written = WideCharToMultiByte(kGbk, 0, changed_.data(), static_cast<int>(count),
                                          encoded, static_cast<int>(2 * count), nullptr, nullptr);
  if (written == 0) return false;
  const auto encoded_size = static_cast<std::size_t>(written);
  char16_t* const read_back = Room(read_back_, count);
  const int read =
      MultiByteToWideChar(kGbk, 0, encoded, written, read_back, static_cast<int>(count));
  if (read == 0) return false;
  // A target the code page writes as anything but the same character in two
  // bytes (a best fit, a default) is not written: the source keeps its own.
  const bool aligned = static_cast<std::size_t>(read) == count;
  std::size_t run = 0, run_first = 0;  // the run holding the current change
  std::size_t byte = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto* at = reinterpret_cast<const unsigned char*>(encoded) + byte;
    const bool pair = byte + 1 < encoded_size && IsLeadByte(at[0]) && IsTrailByte(at[1]);
    byte += pair ? 2 : 1;
    if (!pair || !aligned || read_back[i] != changed_[i]) continue;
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
  const std::size_t pairs = bytes_.size() / 2;
  std::uint32_t* const changed_at = Room(changed_at_, pairs);
  char16_t* const changed = Room(changed_, pairs);
  std::size_t first = 0, count = 0;
  for (const Run& run : runs_) {
    const std::size_t found = s2t::FindTraditionalChanges(units_.data() + first, run.pairs,
                                                          changed_at + count, changed + count);
    for (std::size_t i = count; i < count + found; ++i) {
      changed_at[i] += static_cast<std::uint32_t>(first);
    }
    first += run.pairs;
    count += found;
  }
  const bool ok = count == 0 || EncodeChanges(count);
  bytes_.clear();
  runs_.clear();
  return ok;
}

}  // namespace

bool MapGbkToTraditional(const char* src, std::size_t length, char* dest) {
  std::memcpy(dest, src, length);
  const auto* const begin = reinterpret_cast<const unsigned char*>(src);
  const auto* const end = begin + length;
  GroupMapper group(dest);
  const unsigned char* p = begin;
  while (p < end) {
    if (*p < 0x80) {
      p += AsciiRunLength(p, static_cast<std::size_t>(end - p));
      continue;
    }
    if (end - p < 2 || !IsPair(p)) {
      ++p;
      continue;
    }
    const unsigned char* const run = p;
    // A pair needs two bytes: none starts at the last one.
    const unsigned char* const last = end - 1;
    do {
      p += 2;
    } while (p < last && IsPair(p));
    group.AddRun(run, static_cast<std::size_t>(run - begin), static_cast<std::size_t>(p - run) / 2);
    if (group.size() >= kGroupBytes && !group.Flush()) return false;
  }
  return group.Flush();
}

}  // namespace nls::detail
