#include "big5_losses.h"

#include "code_page_facts.h"
#include "code_page_text.h"
#include "nls/nls.h"

namespace s2big5 {
namespace {

constexpr nls::UINT kGbk = 936;
constexpr nls::UINT kBig5 = 950;

}  // namespace

// Every character that the mapping changes becomes one that Big5 holds, and
// never the one that Big5 writes for the original (tests/s2big5 checks both
// on the mapping's tables). So a character is lost exactly where the source
// has one that Big5 lacks and the result reads as what Big5 writes for it:
// the two texts tell it, without the second mapping of the plain reading.
Big5Losses FindBig5Losses(const std::string& gbk, const std::u16string& source,
                          const std::string& big5) {
  const std::u16string result = Widen(kBig5, big5);
  // The mapping keeps one character for one character and Big5 writes one
  // for each; should that ever not hold, the plain reading answers.
  if (result.size() != source.size()) return FindBig5LossesByMapping(gbk);
  const CodePageFacts& facts = CodePageFacts::Get();
  Big5Losses lost;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char16_t fit = facts.Big5Fit(source[i]);
    if (fit == source[i] || result[i] != fit) continue;
    if (lost.count++ == 0) lost.first = i;
  }
  return lost;
}

Big5Losses FindBig5LossesByMapping(const std::string& gbk) {
  std::string mapped(gbk.size() + 1, '\0');
  if (nls::LCMapStringA(nls::LOCALE_ZH_CN, nls::LCMAP_TRADITIONAL_CHINESE, gbk.c_str(), -1,
                        mapped.data(), static_cast<int>(mapped.size())) == 0) {
    FailConversion();
  }
  const std::u16string units = Widen(kGbk, mapped.c_str());
  const CodePageFacts& facts = CodePageFacts::Get();
  Big5Losses lost;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (facts.Big5Holds(units[i])) continue;
    if (lost.count++ == 0) lost.first = i;
  }
  return lost;
}

}  // namespace s2big5
