// SPDX-License-Identifier: GPL-3.0-or-later
// The stored description of a form: nested `object Name: TClass ... end`
// blocks with `Property = value` lines, as text.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

// A description that cannot be read or does not fit the form it describes.
class DescriptionError : public std::runtime_error {
 public:
  // what() reads "file:line: property: problem" (without "property: " when none).
  DescriptionError(std::string_view file, int line, std::string_view property,
                   std::string_view problem);
  int line() const { return line_; }
  const std::string& property() const { return property_; }

 private:
  int line_;
  std::string property_;
};

struct PropertyValue {
  enum class Kind { kInteger, kIdentifier, kString, kSet, kStringList };
  Kind kind = Kind::kInteger;
  std::int64_t integer = 0;
  std::string identifier;            // kIdentifier: True, bsSingle, a handler's name, ...
  std::u16string string;             // kString
  std::vector<std::string> set;      // kSet: [fsBold, fsItalic]
  std::vector<std::u16string> list;  // kStringList: ( 'line' 'line' )
};

struct Property {
  std::string name;  // dotted for nested ones: Font.Height, Lines.Strings
  PropertyValue value;
  int line = 0;
};

struct ObjectNode {
  std::string name;
  std::string class_name;
  int line = 0;
  std::vector<Property> properties;
  std::vector<ObjectNode> children;
};

// Reads one top-level object. Strings are 'quoted' UTF-8 ('' for a quote) and
// #NNN UTF-16 code units, written next to each other: 'a'#13#10'b'.
// Throws DescriptionError naming `file_name` and the line.
ObjectNode ParseDescription(std::string_view text, std::string_view file_name);

}  // namespace vcl
