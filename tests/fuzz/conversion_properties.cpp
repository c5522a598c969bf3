// SPDX-License-Identifier: GPL-3.0-or-later
#include "conversion_properties.h"

#include <cstring>
#include <string>
#include <vector>

#include "SimplifiedToBig5.h"
#include "nls/nls.h"
#include "nls/transcode/gbk_to_big5.h"
#include "nls/transcode/map_gbk_to_big5.h"
#include "reference_lcmap.h"

namespace fuzz {
namespace {

using nls::kBig5CodePage;
using nls::kGbkCodePage;
// Runs one input through the conversion and compares the outcome with what must hold, giving back
// the first mismatch as text. CheckLCMapString builds a source, tries sizing, a short buffer, a
// full buffer and mapping in place, and hands the source and its mapped text to CheckMapped and
// CheckMappedStraightToBig5. CheckSimplifiedToBig5 compares the decoded units before and after.
// The order of the checks matters, as later ones index by lengths that earlier ones have
// confirmed. Buffers given to the mapping calls under test carry kGuard sentinel bytes past their
// end where an overrun is looked for.
constexpr std::size_t kGuard = 16;
constexpr char kSentinel = '\x5A';

bool IsGbkLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

// Where each character starts, as the decoder reads them: a lead byte takes
// the next byte unless that is NUL or missing.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size();) {
    starts.push_back(i);
    const auto byte = static_cast<unsigned char>(text[i]);
    // For BC F2 61 the starts are 0 and 2. For BC 00, or BC as the last byte, the lead byte stands
    // alone and i moves by one. The value of a trail byte is not checked beyond NUL, so a broken
    // pair still counts as one character.
    const bool pair = IsGbkLead(byte) && i + 1 < text.size() && text[i + 1] != '\0';
    i += pair ? 2u : 1u;
  }
  return starts;
}

// Asks for the number of units first, then converts into a buffer of just that size. A count of 0
// skips the second call and gives an empty string.
std::u16string Decode(nls::UINT code_page, const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int units = nls::MultiByteToWideChar(code_page, 0, text.data(), size, nullptr, 0);
  std::u16string wide(static_cast<std::size_t>(units), u'\0');
  if (units > 0) nls::MultiByteToWideChar(code_page, 0, text.data(), size, wide.data(), units);
  return wide;
}

std::string CheckMapped(const std::string& source, const std::string& mapped) {
  if (mapped.size() != source.size()) return "the mapped text changed its length";
  const std::vector<std::size_t> starts = CharacterStarts(source);
  // Equal starts let the loop below use one offset for the same character in both strings.
  if (CharacterStarts(mapped) != starts) return "the mapped text has other characters";
  if (Decode(kGbkCodePage, mapped).size() != Decode(kGbkCodePage, source).size()) {
    return "the mapped text decodes to another number of units";
  }
  for (std::size_t c = 0; c < starts.size(); ++c) {
    const std::size_t at = starts[c];
    const std::size_t end = c + 1 < starts.size() ? starts[c + 1] : source.size();
    // A pair that the reference accepts may change but must stay a pair. Everything else, such as
    // a lone lead byte or a pair with a bad trail byte, must come through byte for byte.
    if (end - at == 2 && reference::IsPairAt(source, at)) {
      if (!reference::IsPairAt(mapped, at)) {
        return "a character became a broken pair at " + std::to_string(at);
      }
    } else if (source.compare(at, end - at, mapped, at, end - at) != 0) {
      return "a single or broken byte changed at " + std::to_string(at);
    }
  }
  return {};
}

// The Big5 of mapped text by the one pass after the mapping, and how many
// characters Big5 lacked.
struct Big5Text {
  std::string bytes;
  std::uint64_t lost = 0;
  std::uint64_t invalid = 0;
  // Equality covers the counts too, so the same bytes with another number of lost characters are a
  // mismatch.
  bool operator==(const Big5Text&) const = default;
};

// Appends to big5 instead of replacing it, so that a caller can join several runs in one Big5Text.
// On failure big5 is left as it was.
bool OnePass(const nls::GbkToBig5& one_pass, const std::string& mapped, Big5Text& big5) {
  std::string out(nls::GbkToBig5::CapacityFor(mapped.size()), '\0');
  std::size_t written = 0;
  nls::GbkToBig5Replaced replaced;
  if (!one_pass.Convert(mapped.data(), mapped.size(), out.data(), written, replaced)) return false;
  big5.bytes += out.substr(0, written);
  big5.lost += replaced.lost;
  big5.invalid += replaced.invalid_bytes;
  return true;
}

// The mapping written straight in Big5 where it can be, with the mapping and
// the one pass on each run it leaves, writes what the two write for the whole.
std::string CheckMappedStraightToBig5(const std::string& source, const std::string& mapped) {
  const nls::GbkToBig5* const one_pass = nls::GbkToBig5::Get();
  if (one_pass == nullptr) return "the one pass's table cannot be had";
  Big5Text expected, stitched;
  if (!OnePass(*one_pass, mapped, expected)) return "the one pass failed";
  // The offsets in fast count from at. With plain = 4 and resume = 6, bytes 0 to 3 come from the
  // straight pass, bytes 4 and 5 go through LCMapStringA and OnePass, and the next turn begins 6
  // bytes further on.
  for (std::size_t at = 0; at < source.size();) {
    const std::size_t size = source.size() - at;
    std::string out(size + kGuard, kSentinel);
    const nls::MappedPlainly fast =
        nls::MapGbkToBig5(source.data() + at, size, out.data(), *one_pass);
    if (out.compare(size, kGuard, std::string(kGuard, kSentinel)) != 0) {
      return "the straight pass wrote past the text at " + std::to_string(at);
    }
    // A stop short of the end must have resume beyond plain. Otherwise the part left over would be
    // empty or its length would wrap, and with both at 0 the loop would not advance.
    if (fast.plain > size || fast.written != fast.plain || fast.resume > size ||
        (fast.plain < size && fast.resume <= fast.plain)) {
      return "the straight pass gave no way on at " + std::to_string(at);
    }
    // Only bytes are added here, no counts, so a character that the straight pass replaced itself
    // would show as a difference in lost or invalid at the end.
    stitched.bytes += out.substr(0, fast.written);
    if (fast.plain == size) break;
    const std::string part = source.substr(at + fast.plain, fast.resume - fast.plain);
    const int length = static_cast<int>(part.size());
    std::string part_mapped(part.size(), '\0');
    if (nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, part.data(), length,
                          part_mapped.data(), length) != length ||
        !OnePass(*one_pass, part_mapped, stitched)) {
      return "a part left to the two steps failed at " + std::to_string(at + fast.plain);
    }
    at += fast.resume;
  }
  if (!(stitched == expected)) return "the straight pass and the two steps give other Big5";
  return {};
}

}  // namespace

std::string CheckLCMapString(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return {};
  const bool terminated = (data[0] & 1) != 0;
  std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
  // The NUL put back is part of the length: 61 00 62 becomes 61 00 with length 2, while cch_src is
  // -1. Without the cut at the first NUL, length would disagree with a call that stops there.
  if (terminated) source = std::string(source.c_str()) + '\0';
  if (source.empty()) return {};
  const int length = static_cast<int>(source.size());
  const int cch_src = terminated ? -1 : length;
  const auto map = [&](char* dest, int capacity) {
    return nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, source.data(),
                             cch_src, dest, capacity);
  };

  std::string buffer(source.size() + kGuard, kSentinel);
  if (map(buffer.data(), 0) != length) return "sizing gave another length";
  if (buffer != std::string(buffer.size(), kSentinel)) return "sizing wrote";
  // (A capacity of 0 asks for the size.)
  if (length > 1 && (map(buffer.data(), length - 1) != 0 ||
                     nls::GetLastError() != nls::ERROR_INSUFFICIENT_BUFFER)) {
    return "a buffer one byte short did not fail as too small";
  }
  if (buffer != std::string(buffer.size(), kSentinel)) return "a failed call wrote";
  if (map(buffer.data(), length) != length) return "mapping gave another length";
  if (buffer.compare(source.size(), kGuard, std::string(kGuard, kSentinel)) != 0) {
    return "mapping wrote past its capacity";
  }
  const std::string mapped = buffer.substr(0, source.size());
  if (std::string failure = CheckMapped(source, mapped); !failure.empty()) return failure;
  if (mapped != reference::MapGbkToTraditional(source))
    return "the plain mapping gives another text";

  // Source and destination share memory here, so a mapping that read a byte after overwriting it
  // would differ from mapped.
  std::string in_place = source;
  if (nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, in_place.data(), cch_src,
                        in_place.data(), length) != length ||
      in_place != mapped) {
    return "mapping in place gave another text";
  }
  return CheckMappedStraightToBig5(source, mapped);
}

std::string CheckSimplifiedToBig5(const std::uint8_t* data, std::size_t size) {
  const std::string source(reinterpret_cast<const char*>(data), size);
  std::string result = "untouched";
  SimplifiedToBig5(source, result);
  // Up to the first NUL, one character out for each character in.
  const std::u16string in = Decode(kGbkCodePage, std::string(source.c_str()));
  const std::u16string out = Decode(kBig5CodePage, result);
  if (result.find('\0') != std::string::npos) return "the result holds a NUL";
  // Must come before the loop, which indexes out by positions of in. A character replaced by a
  // single default character keeps the counts equal.
  if (out.size() != in.size()) {
    return "characters in " + std::to_string(in.size()) + ", out " + std::to_string(out.size());
  }
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] < 0x80 && out[i] != in[i])
      return "an ASCII character changed at " + std::to_string(i);
  }
  return {};
}

}  // namespace fuzz
