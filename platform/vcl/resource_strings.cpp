// SPDX-License-Identifier: GPL-3.0-or-later
#include "resource_strings.h"

#include <string>
#include <vector>

#include "application.h"
#include "resources.h"
#include "utf8.h"

namespace vcl {
namespace {

// Looks up a text's translation in PO data built into the program. LoadResString walks the user's
// languages, finds the resource for one and has ReadTranslations parse it whole into a map, afresh
// on each call. ReadTranslations goes line by line, with Trimmed cutting blanks and carriage
// returns and Unquoted decoding the quoted part; one line it can't read makes it give up the whole
// file.
std::string_view Trimmed(std::string_view line) {
  const auto begin = line.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return line.substr(begin, line.find_last_not_of(" \t\r") - begin + 1);
}

// The text of a quoted PO string, escapes resolved.
std::optional<std::string> Unquoted(std::string_view quoted) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  std::string text;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\') {
      // The escaped character must come before the closing quote: in the four characters "a\" the
      // backslash at 2 moves i to 3, and 3 + 1 >= 4 rejects the string.
      if (++i + 1 >= quoted.size()) return std::nullopt;
      switch (quoted[i]) {
        case 'n':
          c = '\n';
          break;
        case 't':
          c = '\t';
          break;
        case '"':
          c = '"';
          break;
        case '\\':
          c = '\\';
          break;
        default:
          return std::nullopt;
      }
    } else if (c == '"') {
      return std::nullopt;
    }
    text += c;
  }
  return text;
}

}  // namespace

std::optional<std::map<rtl::WideString, rtl::WideString>> ReadTranslations(std::string_view po) {
  std::map<rtl::WideString, rtl::WideString> entries;
  std::string id;
  std::string str;
  std::string* current = nullptr;
  bool fuzzy = false;
  bool next_fuzzy = false;
  // An entry has no end mark, so this stores the pending one when the next msgid or the end of the
  // data is reached. The header drops out here because its msgid is empty.
  auto finish = [&]() -> bool {
    if (current != nullptr && !id.empty() && !str.empty() && !fuzzy) {
      auto wide_id = FromUtf8(id);
      auto wide_str = FromUtf8(str);
      if (!wide_id || !wide_str) return false;
      entries[*wide_id] = *wide_str;
    }
    id.clear();
    str.clear();
    current = nullptr;
    return true;
  };
  while (!po.empty()) {
    const auto end = po.find('\n');
    const std::string_view line = Trimmed(po.substr(0, end));
    po = end == std::string_view::npos ? std::string_view() : po.substr(end + 1);
    if (line.empty()) continue;
    if (line.front() == '#') {
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
        next_fuzzy = true;
      }
      continue;
    }
    std::string_view quoted = line;
    if (line.starts_with("msgid ")) {
      // Must come before fuzzy is overwritten: finish still tests the flag of the previous entry,
      // while next_fuzzy, set by a comment above this msgid, belongs to the new one.
      if (!finish()) return std::nullopt;
      fuzzy = next_fuzzy;
      next_fuzzy = false;
      current = &id;
      quoted = Trimmed(line.substr(6));
    } else if (line.starts_with("msgstr ") && current == &id) {
      current = &str;
      quoted = Trimmed(line.substr(7));
    } else if (line.front() != '"' || current == nullptr) {
      return std::nullopt;  // msgctxt, plurals and the like are not used here
    }
    const auto text = Unquoted(quoted);
    if (!text) return std::nullopt;
    *current += *text;
  }
  if (!finish()) return std::nullopt;
  return entries;
}

rtl::WideString LoadResString(std::u16string_view text) {
  for (const std::string& language : Application->Peer().UiLanguages()) {
    const EmbeddedResource* resource = FindResource("TRANSLATION_" + language);
    if (resource == nullptr) continue;
    const auto entries = ReadTranslations(resource->bytes);
    // A file that can't be parsed passes the turn to the next language, unlike a missing text,
    // which ends the search.
    if (!entries) continue;
    const auto found = entries->find(rtl::WideString(text));
    if (found != entries->end()) return found->second;
    // The user's first language with a translation holds, even where it lacks this text.
    break;
  }
  return rtl::WideString(text);
}

}  // namespace vcl
