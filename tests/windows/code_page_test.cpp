// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions of the default code page through the system's own services,
// with the process started under ANSI code page 936, 950 or 1252: the build
// runs this program once under each, with LC_ALL naming a locale of it.
#include "main_window.h"

// After main_window.h: nls.h's names must come before <windows.h>'s macros.
#include "rtl/strings.h"

#include <cstdlib>
#include <string>

namespace windows_test {
namespace {

using app_test::Control;

// The input box at start: five Simplified characters and a line break.
const std::u16string kInitialInput = u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n";
// The button's caption: the same five characters in Traditional form.
const std::u16string kCaption = u"\u7C21\u9AD4\u8F49\u7E41\u9AD4";
// The initial input in code page 936, and what the conversion makes of it.
const std::string kInitialInput936 = "\xBC\xF2\xCC\xE5\xD7\xAA\xB7\xB1\xCC\xE5\r\n";
const std::string kConverted = "\xC2\xB2\xC5\xE9\xC2\xE0\xC1\x63\xC5\xE9\r\n";
// The converted bytes read as code page 936 text.
const std::u16string kOutput936 = u"\u864F\u7830\u9523\u7F89\u7830\r\n";

// Wine takes the ANSI code page from the locale that LC_ALL names.
UINT ExpectedAnsiCodePage() {
  const char* value = std::getenv("LC_ALL");
  const std::string locale = value != nullptr ? value : "";
  if (locale.starts_with("zh_CN")) return 936;
  if (locale.starts_with("zh_TW")) return 950;
  if (locale.starts_with("en_US")) return 1252;
  return 0;
}

class UnderCodePage : public MainWindow {
 protected:
  void SetUp() override {
    code_page_ = ExpectedAnsiCodePage();
    ASSERT_NE(code_page_, 0u) << "LC_ALL names none of zh_CN, zh_TW, en_US";
    // Wine takes the ANSI code page from LC_ALL.
    ASSERT_EQ(::GetACP(), code_page_) << "started under another code page";
    MainWindow::SetUp();
  }

  void Convert(const std::u16string& input) {
    Frm_Zorvane->TntMemo1->Text = input;
    driver().Click(Control::kButton1);
  }
  std::u16string Output() { return driver().NativeText(Control::kTntMemo2); }

  UINT code_page_ = 0;
};

TEST_F(UnderCodePage, TheButtonShowsItsCaptionWhereTheCodePageHoldsIt) {
  const std::u16string expected = code_page_ == 1252 ? u"?????" : kCaption;
  EXPECT_EQ(driver().NativeText(Control::kButton1), expected);
}

TEST_F(UnderCodePage, TheBridgesUseTheThreadsAnsiCodePage) {
  // U+7E41 is B7 B1 in 936 and C1 63 in 950; 1252 has no Chinese.
  const std::string fan = code_page_ == 936 ? "\xB7\xB1" : code_page_ == 950 ? "\xC1\x63" : "?";
  EXPECT_EQ(rtl::WideToNarrow(u"\u7E41"), fan);
  EXPECT_EQ(rtl::NarrowToWide(fan), code_page_ == 1252 ? u"?" : u"\u7E41");
  EXPECT_EQ(rtl::WideToNarrow(u"ASCII 0-9\r\n"), "ASCII 0-9\r\n");
}

TEST_F(UnderCodePage, AClickShowsTheBig5BytesReadInTheDefaultCodePage) {
  switch (code_page_) {
    case 936:
      EXPECT_EQ(rtl::WideToNarrow(kInitialInput), kInitialInput936);
      driver().Click(Control::kButton1);
      EXPECT_EQ(Output(), kOutput936);
      EXPECT_EQ(driver().NativeText(Control::kTntMemo1), kInitialInput);
      break;
    case 950: {
      // Code page 950 lacks the initial text's Simplified characters. The text
      // whose 950 bytes are the initial text's 936 bytes reaches the conversion
      // as those very bytes, and the output box then shows the characters that
      // the Big5 result stands for: the button's caption.
      const std::u16string input = rtl::NarrowToWide(kInitialInput936);
      ASSERT_EQ(input.size(), 7u);
      ASSERT_EQ(rtl::WideToNarrow(input), kInitialInput936);
      Convert(input);
      EXPECT_EQ(Output(), kCaption + u"\r\n");
      EXPECT_EQ(rtl::WideToNarrow(Output()), kConverted);
      break;
    }
    case 1252:
      // Each Chinese character is the code page's default character by then.
      EXPECT_EQ(rtl::WideToNarrow(kInitialInput), "?????\r\n");
      driver().Click(Control::kButton1);
      EXPECT_EQ(Output(), u"?????\r\n");
      EXPECT_EQ(driver().NativeText(Control::kTntMemo1), kInitialInput);
      break;
    default:
      FAIL() << "no vectors for code page " << code_page_;
  }
}

TEST_F(UnderCodePage, AsciiComesThroughUnchanged) {
  const std::u16string cases[] = {
      u"",
      u"Hello, world! 0123 ~{}[]\\|",
      u"line one\r\nline two\r\n",
  };
  for (const std::u16string& text : cases) {
    Convert(text);
    EXPECT_TRUE(Output() == text) << "case of " << text.size() << " units";
  }
}

}  // namespace
}  // namespace windows_test
