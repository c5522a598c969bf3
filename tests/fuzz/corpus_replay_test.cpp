// SPDX-License-Identifier: GPL-3.0-or-later
// Replays the fuzz corpus: the seed inputs and every finding, kept as raw bytes
// under corpus/<target>/, each one a test of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion_properties.h"

namespace {

// Turns each file in the two corpus directories into a parameterised test. ReadCorpus loads the
// files as Input values, PropertiesHold picks the check by the directory's name, and any message
// it returns fails the test and is shown. ReadCorpus runs again inside EveryTargetHasSeeds.
struct Input {
  std::string target;
  std::string name;
  std::string bytes;
};

std::vector<Input> ReadCorpus() {
  std::vector<Input> inputs;
  for (const char* target : {"lcmap", "simplified_to_big5"}) {
    const std::filesystem::path dir = std::filesystem::path(ZORVANE_FUZZ_CORPUS) / target;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream file(entry.path(), std::ios::binary);
      inputs.push_back({target, entry.path().filename().string(),
                        std::string(std::istreambuf_iterator<char>(file), {})});
    }
  }
  // Directory iteration has no specified order, so sorting keeps the order of the tests the same
  // from run to run.
  std::sort(inputs.begin(), inputs.end(),
            [](const Input& a, const Input& b) { return a.target + a.name < b.target + b.name; });
  return inputs;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Input.
void PrintTo(const Input& input, std::ostream* out) {
  *out << input.target << "/" << input.name << " (" << input.bytes.size() << " bytes)";
}

class CorpusTest : public ::testing::TestWithParam<Input> {};

TEST_P(CorpusTest, PropertiesHold) {
  const Input& input = GetParam();
  const auto* data = reinterpret_cast<const std::uint8_t*>(input.bytes.data());
  const std::string failure = input.target == "lcmap"
                                  ? fuzz::CheckLCMapString(data, input.bytes.size())
                                  : fuzz::CheckSimplifiedToBig5(data, input.bytes.size());
  EXPECT_EQ(failure, "");
}

// GoogleTest needs names that are unique and made of letters, digits and underscores. Files
// crash-1 and crash.1 of one target would both end in crash_1 and clash.
std::string InputName(const ::testing::TestParamInfo<Input>& info) {
  std::string name = info.param.target + "_" + info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(ReadCorpus()), InputName);

// An empty directory adds no parameters and so no failing replay; this test makes it show.
TEST(CorpusTest, EveryTargetHasSeeds) {
  const std::vector<Input> inputs = ReadCorpus();
  for (const char* target : {"lcmap", "simplified_to_big5"}) {
    EXPECT_TRUE(std::any_of(inputs.begin(), inputs.end(), [&](const Input& input) {
      return input.target == target;
    })) << target;
  }
}

}  // namespace
