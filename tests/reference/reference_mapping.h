// The plain reading of the mapping rule, over the compiled-in tables: from
// each position the longest phrase that starts there, else the character
// table, else the unit itself.
#pragma once

#include <map>
#include <string>

namespace reference {

class ReferenceMapping {
 public:
  ReferenceMapping();
  std::u16string Map(const std::u16string& text) const;

 private:
  std::map<char16_t, char16_t> characters_;
  std::map<std::u16string, std::u16string> phrases_;
};

// Built once; the tables never change.
const ReferenceMapping& Mapping();

}  // namespace reference
