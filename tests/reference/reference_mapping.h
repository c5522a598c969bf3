// The plain reading of the mapping rule, over the same tables: the text is cut
// into the pieces of least total cost, phrases of the table and single units,
// found from right to left with the longest piece winning a tie; a phrase
// gives its target, a single unit its character form or itself. Units that no
// phrase holds cost nothing alone, so that one cut over the whole text is the
// cuts of its stretches between them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "nls/s2t/tables.h"

namespace reference {

class ReferenceMapping {
 public:
  explicit ReferenceMapping(const nls::s2t::detail::Tables& tables);
  std::u16string Map(const std::u16string& text) const;

 private:
  struct Target {
    std::u16string text;
    std::uint64_t cost;
  };
  std::u16string Character(char16_t unit) const;

  std::map<char16_t, char16_t> characters_;
  std::map<char16_t, std::uint64_t> costs_;
  std::map<std::u16string, Target, std::less<>> phrases_;
};

// Of the compiled-in tables, built once; the tables never change.
const ReferenceMapping& Mapping();

}  // namespace reference
