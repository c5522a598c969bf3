#include "big5_losses.h"

#include "code_page_facts.h"
#include "code_page_text.h"
#include "nls/nls.h"

namespace s2big5 {
namespace {

constexpr nls::UINT kGbk = 936;

}  // namespace

// Every character that the mapping changes becomes one that Big5 holds, and
// never one that Big5 writes as it writes the original (tests/s2big5 checks
// both on the mapping's tables). So a character is lost exactly where the
// source has one that Big5 lacks and the result has the bytes that Big5
// writes for it: the two texts tell it, without the second mapping of the
// plain reading.
Big5Losses FindBig5Losses(const std::string& gbk, std::u16string_view source,
                          const std::string& big5) {
  const CodePageFacts& facts = CodePageFacts::Get();
  const auto* p = reinterpret_cast<const unsigned char*>(big5.data());
  const auto* const end = p + big5.size();
  Big5Losses lost;
  for (std::size_t i = 0; i < source.size(); ++i) {
    // The mapping keeps one character for one character, and Big5 writes one
    // for each; should that ever not hold, the plain reading answers. The
    // string's NUL after its last byte may be read as a trail here.
    if (p >= end) return FindBig5LossesByMapping(gbk);
    const bool pair = facts.IsBig5Lead(p[0]);
    const unsigned written = pair ? static_cast<unsigned>(p[0] << 8 | p[1]) : p[0];
    if (written == facts.Big5StandIn(source[i]) && lost.count++ == 0) lost.first = i;
    p += pair ? 2 : 1;
  }
  if (p != end) return FindBig5LossesByMapping(gbk);
  return lost;
}

Big5Losses FindBig5LossesByMapping(const std::string& gbk) {
  std::string mapped(gbk.size() + 1, '\0');
  if (nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, gbk.c_str(), -1,
                        mapped.data(), static_cast<int>(mapped.size())) == 0) {
    FailConversion();
  }
  std::u16string units;
  Widen(kGbk, mapped.c_str(), units);
  const CodePageFacts& facts = CodePageFacts::Get();
  Big5Losses lost;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (facts.Big5Holds(units[i])) continue;
    if (lost.count++ == 0) lost.first = i;
  }
  return lost;
}

}  // namespace s2big5
