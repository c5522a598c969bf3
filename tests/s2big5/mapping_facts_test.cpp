// SPDX-License-Identifier: GPL-3.0-or-later
// What the count of characters that Big5 lacks relies on (conversion_scan.cpp):
// every character that the mapping changes becomes one that Big5 holds, and
// never the one that Big5 writes for the original.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "code_page_facts.h"
#include "nls/nls.h"

namespace s2big5 {
namespace {

// Reads the mapping's character and phrase files and checks each changed character against the
// code page facts. CheckTable splits a line at its tabs, Decode turns key and target into UTF-16,
// and the two are compared position by position. Decode can size its buffer by the byte count, as
// UTF-8 never gives more units than bytes, and then trims it.
std::u16string Decode(const std::string& utf8) {
  std::u16string units(utf8.size(), u'\0');
  units.resize(static_cast<std::size_t>(
      nls::MultiByteToWideChar(nls::CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                               units.data(), static_cast<int>(units.size()))));
  return units;
}

std::uint16_t Big5BytesOf(char16_t unit) {
  unsigned char bytes[2] = {};
  const int written = nls::WideCharToMultiByte(nls::kBig5CodePage, 0, &unit, 1,
                                               reinterpret_cast<char*>(bytes), 2, nullptr, nullptr);
  return static_cast<std::uint16_t>(written == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
}

void CheckTable(const std::string& path) {
  std::ifstream table(path);
  ASSERT_TRUE(table) << path;
  const CodePageFacts& facts = CodePageFacts::Get();
  std::string line;
  std::size_t pairs = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::size_t end = line.find('\t', tab + 1);
    const std::u16string key = Decode(line.substr(0, tab));
    // Only the first field after the key counts. With tabs at 3 and 7 it is the 3 bytes from 4;
    // without a second tab, npos takes the rest.
    const std::u16string target =
        Decode(line.substr(tab + 1, end == std::string::npos ? end : end - tab - 1));
    // Stops here on unequal lengths, since the loop indexes the target by the key's size.
    ASSERT_EQ(key.size(), target.size()) << line;
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (key[i] == target[i]) continue;
      ++pairs;
      EXPECT_TRUE(facts.Big5Holds(target[i])) << "Big5 lacks the target: " << line;
      EXPECT_NE(facts.Big5StandIn(key[i]), Big5BytesOf(target[i]))
          << "Big5 writes the key as the target: " << line;
    }
  }
  // Keeps a nearly empty file from passing with hardly anything checked.
  EXPECT_GT(pairs, 1000u) << path;
}

TEST(MappingFacts, ChangedCharactersBecomeOnesBig5Holds) {
  CheckTable(S2T_DATA_DIR "/characters.txt");
  CheckTable(S2T_DATA_DIR "/phrases.txt");
}

}  // namespace
}  // namespace s2big5
