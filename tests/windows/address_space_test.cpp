// SPDX-License-Identifier: GPL-3.0-or-later
// The 32-bit program with its address space nearly used up, for real: the
// test takes all of it but what a level leaves free, clicks, and gives it
// back. At every level a click converts correctly or shows "Out of memory."
// with the input intact and the output as it was, and once the space is back
// the same click converts. Under Wine the levels stop at 16 MiB: with less,
// Wine's X11 display driver, which takes its memory from the same space, was
// seen to die of it (XIO error 12) before anything of ours ran short.
#include "main_window.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using app_test::Control;

// The preset line, and what the output box shows for it under code page 936.
const std::u16string kLine = u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n";
const std::u16string kLineOutput = u"\u864F\u7830\u9523\u7F89\u7830\r\n";

std::u16string Repeated(const std::u16string& line, std::size_t times) {
  std::u16string text;
  text.reserve(line.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += line;
  return text;
}

// Reserves all the free address space but `left` bytes in one piece (and
// holes smaller than 64 KiB); gives it all back when it goes.
class AddressSpaceTaken {
 public:
  explicit AddressSpaceTaken(std::size_t left) {
    void* kept = left > 0 ? ::VirtualAlloc(nullptr, left, MEM_RESERVE, PAGE_NOACCESS) : nullptr;
    for (std::size_t block = std::size_t{1} << 30; block >= (std::size_t{64} << 10); block /= 2) {
      while (void* taken = ::VirtualAlloc(nullptr, block, MEM_RESERVE, PAGE_NOACCESS)) {
        blocks_.push_back(taken);
      }
    }
    if (kept != nullptr) ::VirtualFree(kept, 0, MEM_RELEASE);
  }
  AddressSpaceTaken(const AddressSpaceTaken&) = delete;
  AddressSpaceTaken& operator=(const AddressSpaceTaken&) = delete;
  ~AddressSpaceTaken() {
    for (void* block : blocks_) ::VirtualFree(block, 0, MEM_RELEASE);
  }

 private:
  std::vector<void*> blocks_;
};

class AddressSpace : public MainWindow {};

// Long enough that its copies are large blocks, which the heap takes from
// fresh address space, not from what it already holds.
TEST_F(AddressSpace, EveryClickConvertsOrShowsTheBoxAndTheProgramGoesOn) {
  const std::u16string input = Repeated(kLine, 60000);
  const std::u16string expected = Repeated(kLineOutput, 60000);
  Frm_Zorvane->TntMemo1->Text = input;
  for (std::size_t kib : {65536u, 32768u, 16384u}) {
    Frm_Zorvane->TntMemo2->Text = u"old";
    {
      const AddressSpaceTaken taken(kib << 10);
      driver().Click(Control::kButton1);
    }
    const auto box = driver().TakeLastMessageBox();
    const std::u16string output = Frm_Zorvane->TntMemo2->Text;
    if (box.has_value()) {
      EXPECT_EQ(box->text, u"Out of memory.") << kib << " KiB left";
      EXPECT_TRUE(output == u"old") << kib << " KiB left: the output box changed";
    } else {
      EXPECT_TRUE(output == expected) << kib << " KiB left: wrong output";
    }
    EXPECT_TRUE(std::u16string(Frm_Zorvane->TntMemo1->Text) == input) << kib << " KiB left";
    driver().Click(Control::kButton1);
    EXPECT_TRUE(std::u16string(Frm_Zorvane->TntMemo2->Text) == expected)
        << kib << " KiB left: no conversion once the space is back";
    std::printf("%6zu KiB left: %s\n", kib, box.has_value() ? "box" : "converts");
  }
}

}  // namespace
}  // namespace windows_test
