// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's behaviours, as the user sees them, for every back end:
// they act only through the driver (driver.h) and the program's own objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Unit_Zorvane.h"
#include "driver.h"
#include "nls/nls.h"
#include "rtl/heap.h"
#include "rtl/strings.h"
#include "vcl/application.h"

namespace app_test {
namespace {

// The preset line (U+7B80 U+4F53 U+8F6C U+7E41 U+4F53) and a line break: the input box at start.
const std::u16string kInitialInput = u"\u7B80\u4F53\u8F6C\u7E41\u4F53\r\n";
// Its Big5 bytes read as code page 936 text.
const std::u16string kInitialOutput936 = u"\u864F\u7830\u9523\u7F89\u7830\r\n";
// U+7C21 U+9AD4 U+8F49 U+7E41 U+9AD4: the button's caption.
const std::u16string kCaption = u"\u7C21\u9AD4\u8F49\u7E41\u9AD4";

Driver& TheDriver() {
  static std::unique_ptr<Driver> driver = CreateDriver();
  return *driver;
}

std::u16string MemoText(vcl::TTntMemo* memo) { return memo->Text; }

// Fails every request after the first `successes`, so that a click can be made
// to run out of memory at each of its allocations in turn.
class FailingHeap final : public rtl::Heap {
 public:
  explicit FailingHeap(int successes) : successes_(successes) {}
  void* Allocate(std::size_t size) override {
    if (successes_ == 0) return nullptr;
    --successes_;
    return std::malloc(size);
  }
  void Release(void* block) override { std::free(block); }

 private:
  int successes_;
};

class Window : public ::testing::Test {
 protected:
  // Code page 936 unless a test says otherwise before Start.
  void SetUp() override {
    ASSERT_TRUE(driver().UseDefaultCodePage(936));
    driver().Start();
    ASSERT_NE(Frm_Zorvane, nullptr);
  }
  void TearDown() override {
    rtl::SetHeap(nullptr);
    driver().Stop();
    driver().UseDefaultCodePage(936);
  }
  // Restarts the window under another default code page.
  void RestartWith(unsigned code_page) {
    driver().Stop();
    if (!driver().UseDefaultCodePage(code_page)) GTEST_SKIP() << "no code page " << code_page;
    driver().Start();
  }

  static Driver& driver() { return TheDriver(); }
  static std::u16string Output() { return MemoText(Frm_Zorvane->TntMemo2); }
  static std::u16string Input() { return MemoText(Frm_Zorvane->TntMemo1); }
};

// --- Start ---

TEST_F(Window, StartsWithThePresetInputAnEmptyOutputAndTheFocusInTheOutputBox) {
  EXPECT_TRUE(driver().WindowVisible());
  EXPECT_EQ(driver().WindowCaption(), u"Frm_Zorvane");
  EXPECT_EQ(Input(), kInitialInput);
  EXPECT_EQ(driver().NativeText(Control::kTntMemo1), kInitialInput);
  EXPECT_EQ(Output(), u"");
  EXPECT_EQ(driver().NativeText(Control::kTntMemo2), u"");
  EXPECT_EQ(driver().NativeText(Control::kButton1), kCaption);
  EXPECT_EQ(driver().Focused(), Control::kTntMemo2);
  EXPECT_EQ(vcl::Application->MainForm(), Frm_Zorvane);
}

TEST_F(Window, ControlsSitAtTheirDesignedPlacesInA343By270ClientArea) {
  EXPECT_EQ(driver().ClientSize(), (Size{343, 270}));
  const struct {
    Control control;
    Rect rect;
  } cases[] = {
      {Control::kTntMemo2, {32, 160, 281, 97}},
      {Control::kTntMemo1, {32, 16, 281, 81}},
      {Control::kButton1, {88, 104, 121, 49}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(driver().Geometry(c.control), c.rect) << "control " << static_cast<int>(c.control);
  }
}

TEST_F(Window, CannotBeResizedByItsEdges) { EXPECT_FALSE(driver().ResizableByEdges()); }

// A maximise box is drawn only where it works: maximised, the window fills the
// screen's work area and every control stays where it was.
TEST_F(Window, AMaximiseBoxFillsTheScreenAndKeepsEveryControlInPlace) {
  if (!driver().HasMaximizeBox()) GTEST_SKIP() << "this back end draws no maximise box";
  ASSERT_TRUE(driver().Maximize()) << "the maximise box is drawn but does not maximise";
  EXPECT_TRUE(driver().FillsWorkArea());
  EXPECT_EQ(driver().Geometry(Control::kTntMemo2), (Rect{32, 160, 281, 97}));
  EXPECT_EQ(driver().Geometry(Control::kTntMemo1), (Rect{32, 16, 281, 81}));
  EXPECT_EQ(driver().Geometry(Control::kButton1), (Rect{88, 104, 121, 49}));
}

// The title bar takes the icon's own small image, not the large one scaled down.
TEST_F(Window, OffersTheIconsSmallAndLargeImages) {
  const std::vector<Size> sizes = driver().WindowIconSizes();
  for (const Size& wanted : {Size{16, 16}, Size{32, 32}}) {
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), wanted), sizes.end())
        << wanted.width << "x" << wanted.height;
  }
}

// The program names each control for screen readers (in the user's language),
// and the native control passes the names on: the two boxes sound different.
TEST_F(Window, ScreenReadersAreGivenTheNamesTheProgramSets) {
  const struct {
    Control control;
    vcl::TWinControl* component;
  } cases[] = {{Control::kTntMemo1, Frm_Zorvane->TntMemo1},
               {Control::kTntMemo2, Frm_Zorvane->TntMemo2},
               {Control::kButton1, Frm_Zorvane->Button1}};
  for (const auto& c : cases) {
    const rtl::WideString name = c.component->AccessibleName;
    const rtl::WideString description = c.component->AccessibleDescription;
    EXPECT_FALSE(name.empty());
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(driver().AccessibleText(c.control), std::make_pair(name, description))
        << c.component->Name;
  }
  EXPECT_NE(static_cast<rtl::WideString>(Frm_Zorvane->TntMemo1->AccessibleName),
            static_cast<rtl::WideString>(Frm_Zorvane->TntMemo2->AccessibleName));
}

// --- Focus and keys ---

TEST_F(Window, TabAndShiftTabCycleThroughTheControlsInTabOrder) {
  const struct {
    unsigned modifiers;
    Control expected[4];
  } cases[] = {
      {kNoModifier,
       {Control::kTntMemo1, Control::kButton1, Control::kTntMemo2, Control::kTntMemo1}},
      {kShift, {Control::kButton1, Control::kTntMemo1, Control::kTntMemo2, Control::kButton1}},
  };
  for (const auto& c : cases) {
    Frm_Zorvane->TntMemo2->SetFocus();
    driver().ProcessEvents();
    ASSERT_EQ(driver().Focused(), Control::kTntMemo2);
    for (int step = 0; step < 4; ++step) {
      driver().PressKey(Key::kTab, c.modifiers);
      EXPECT_EQ(driver().Focused(), c.expected[step])
          << "modifiers " << c.modifiers << " step " << step;
    }
  }
  // Tab moved the focus and typed nothing.
  EXPECT_EQ(Input(), kInitialInput);
  EXPECT_EQ(Output(), u"");
}

TEST_F(Window, CtrlTabDoesNotMoveTheFocus) {
  for (int tabs = 0; tabs < 3; ++tabs) {
    const Control before = driver().Focused();
    driver().PressKey(Key::kTab, kControl);
    EXPECT_EQ(driver().Focused(), before) << "after " << tabs << " tabs";
    driver().PressKey(Key::kTab);
  }
}

TEST_F(Window, EnterInEitherBoxInsertsALineBreakAndNeverPressesTheButton) {
  // The output box has the focus at start.
  driver().PressKey(Key::kEnter);
  EXPECT_EQ(driver().Focused(), Control::kTntMemo2);
  EXPECT_EQ(Output(), u"\r\n");

  driver().PressKey(Key::kTab);
  ASSERT_EQ(driver().Focused(), Control::kTntMemo1);
  driver().PressKey(Key::kEnd, kControl);
  driver().PressKey(Key::kEnter);
  EXPECT_EQ(driver().Focused(), Control::kTntMemo1);
  EXPECT_EQ(Input(), kInitialInput + u"\r\n");
  // A press of the button would have put the conversion there.
  EXPECT_EQ(Output(), u"\r\n");
}

TEST_F(Window, EnterOrSpaceOnTheFocusedButtonPressesIt) {
  for (Key key : {Key::kEnter, Key::kSpace}) {
    Frm_Zorvane->TntMemo2->Text = u"";
    Frm_Zorvane->Button1->SetFocus();
    driver().ProcessEvents();
    ASSERT_EQ(driver().Focused(), Control::kButton1);
    driver().PressKey(key);
    EXPECT_EQ(Output(), kInitialOutput936) << "key " << static_cast<int>(key);
    // The command leaves the focus where it was.
    EXPECT_EQ(driver().Focused(), Control::kButton1);
  }
}

TEST_F(Window, EscapeDoesNothing) {
  for (int control = 0; control < 3; ++control) {
    const Control before = driver().Focused();
    driver().PressKey(Key::kEscape);
    EXPECT_TRUE(driver().WindowVisible());
    EXPECT_EQ(driver().Focused(), before);
    EXPECT_EQ(Input(), kInitialInput);
    EXPECT_EQ(Output(), u"");
    EXPECT_FALSE(driver().TakeLastMessageBox().has_value());
    driver().PressKey(Key::kTab);
  }
}

// --- The convert command ---

TEST_F(Window, AClickOnTheInitialTextShowsItsBig5BytesReadAsCodePage936) {
  driver().Click(Control::kButton1);
  EXPECT_EQ(Output(), kInitialOutput936);
  EXPECT_EQ(driver().NativeText(Control::kTntMemo2), kInitialOutput936);
  EXPECT_EQ(Input(), kInitialInput);
  // Those characters are the Big5 bytes C2 B2 C5 E9 C2 E0 C1 63 C5 E9 0D 0A.
  EXPECT_EQ(rtl::WideToNarrow(Output()), "\xC2\xB2\xC5\xE9\xC2\xE0\xC1\x63\xC5\xE9\r\n");
}

TEST_F(Window, AnEmptyInputEmptiesTheOutput) {
  driver().Click(Control::kButton1);
  ASSERT_EQ(Output(), kInitialOutput936);
  Frm_Zorvane->TntMemo1->Text = u"";
  driver().Click(Control::kButton1);
  EXPECT_EQ(Output(), u"");
  EXPECT_EQ(driver().NativeText(Control::kTntMemo2), u"");
}

TEST_F(Window, TwoClicksGiveTheSameOutputAndLeaveTheInputAlone) {
  driver().Click(Control::kButton1);
  const std::u16string first = Output();
  driver().Click(Control::kButton1);
  EXPECT_EQ(Output(), first);
  EXPECT_EQ(Output(), kInitialOutput936);
  EXPECT_EQ(Input(), kInitialInput);
}

TEST_F(Window, TextTypedIntoTheOutputBoxIsReplacedByTheNextClick) {
  ASSERT_EQ(driver().Focused(), Control::kTntMemo2);
  driver().TypeText(u"typed by hand");
  ASSERT_EQ(Output(), u"typed by hand");
  driver().Click(Control::kButton1);
  EXPECT_EQ(Output(), kInitialOutput936);
}

TEST_F(Window, AClickThatGivesTheSameTextLeavesTheOutputBoxUntouched) {
  // ASCII comes through unchanged, so "Z" in the input gives "Z" in the output.
  Frm_Zorvane->TntMemo1->Text = u"Z";
  ASSERT_EQ(driver().Focused(), Control::kTntMemo2);
  driver().TypeText(u"Z");
  ASSERT_EQ(Output(), u"Z");
  const int notifications = driver().ChangeNotifications(Control::kTntMemo2);
  const int caret = driver().CaretPosition(Control::kTntMemo2);

  driver().Click(Control::kButton1);
  EXPECT_EQ(Output(), u"Z");
  EXPECT_EQ(driver().ChangeNotifications(Control::kTntMemo2), notifications);
  EXPECT_EQ(driver().CaretPosition(Control::kTntMemo2), caret);
  // The typing is still there to undo; a write would have cleared it.
  driver().Undo(Control::kTntMemo2);
  EXPECT_EQ(Output(), u"");
}

TEST_F(Window, AClickThatChangesTheTextWritesItOnce) {
  const int notifications = driver().ChangeNotifications(Control::kTntMemo2);
  driver().Click(Control::kButton1);
  ASSERT_EQ(Output(), kInitialOutput936);
  EXPECT_GT(driver().ChangeNotifications(Control::kTntMemo2), notifications);
}

TEST_F(Window, WithoutChineseInTheDefaultCodePageChineseBecomesItsReplacementAndAsciiPasses) {
  RestartWith(1252);
  if (IsSkipped()) return;
  // The button's caption went through the same code page when the window was made.
  EXPECT_EQ(driver().NativeText(Control::kButton1), u"?????");
  const struct {
    std::u16string input;
    std::u16string output;
  } cases[] = {
      {kInitialInput, u"?????\r\n"},
      {u"Hello, world! 0123 ~{}\r\nsecond line", u"Hello, world! 0123 ~{}\r\nsecond line"},
      {u"ab\u7B80cd\u4F53", u"ab?cd?"},
  };
  for (const auto& c : cases) {
    Frm_Zorvane->TntMemo1->Text = c.input;
    driver().Click(Control::kButton1);
    EXPECT_EQ(Output(), c.output);
  }
}

TEST_F(Window, AnInputOfAnyLengthIsConvertedInOnePiece) {
  std::u16string input;
  std::u16string expected;
  for (int i = 0; i < 20000; ++i) {
    input += kInitialInput;
    expected += kInitialOutput936;
  }
  Frm_Zorvane->TntMemo1->Text = input;
  driver().Click(Control::kButton1);
  EXPECT_TRUE(Output() == expected) << "output of " << Output().size() << " units";
}

// Every byte pair that code page 950 holds and gives back unchanged.
std::vector<std::string> Big5Pairs() {
  std::vector<std::string> pairs;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char16_t wide[2] = {};
      if (nls::MultiByteToWideChar(950, 0, pair, 2, wide, 2) != 1) continue;
      char back[4] = {};
      const int size = nls::WideCharToMultiByte(950, 0, wide, 1, back, 4, nullptr, nullptr);
      if (size == 2 && back[0] == pair[0] && back[1] == pair[1]) pairs.emplace_back(pair, 2);
    }
  }
  return pairs;
}

TEST_F(Window, NothingIsLostOnTheWayOutUnderCodePage936) {
  const std::vector<std::string> pairs = Big5Pairs();
  ASSERT_GT(pairs.size(), 13000u);

  // Every Big5 character as input, in one click: narrowing the output box's
  // text with code page 936 gives the conversion's Big5 bytes exactly.
  std::string all_pairs;
  for (const std::string& pair : pairs) all_pairs += pair;
  std::u16string input;
  for (const std::string& pair : pairs) {
    char16_t wide[2] = {};
    nls::MultiByteToWideChar(950, 0, pair.data(), 2, wide, 2);
    input += wide[0];
  }
  Frm_Zorvane->TntMemo1->Text = input;
  driver().Click(Control::kButton1);
  rtl::NarrowString big5;
  SimplifiedToBig5(rtl::WideToNarrow(input), big5);
  ASSERT_GT(big5.size(), 2 * 10000u);
  EXPECT_TRUE(rtl::WideToNarrow(Output()) == big5);

  // And every pair that code page 950 holds, as the output box receives it.
  Frm_Zorvane->TntMemo2->Text = rtl::NarrowToWide(all_pairs);
  const rtl::NarrowString back = rtl::WideToNarrow(Output());
  ASSERT_EQ(back.size(), all_pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (back.compare(2 * i, 2, pairs[i]) != 0) {
      ADD_FAILURE() << "Big5 pair " << std::hex
                    << (static_cast<unsigned char>(pairs[i][0]) << 8 |
                        static_cast<unsigned char>(pairs[i][1]))
                    << " comes back changed";
      break;
    }
  }
}

TEST_F(Window, RunningOutOfMemoryInAClickShowsTheErrorBoxKeepsTheOutputAndGoesOn) {
  ASSERT_FALSE(vcl::Application->Title.empty());
  ASSERT_EQ(driver().Focused(), Control::kTntMemo2);
  driver().TypeText(u"old");
  // The conversion takes three buffers; fail each in turn.
  for (int successes = 0; successes < 3; ++successes) {
    FailingHeap heap(successes);
    rtl::SetHeap(&heap);
    driver().Click(Control::kButton1);
    rtl::SetHeap(nullptr);
    const auto box = driver().TakeLastMessageBox();
    ASSERT_TRUE(box.has_value()) << "failing after " << successes << " allocations";
    EXPECT_EQ(box->caption, vcl::Application->Title);
    EXPECT_EQ(box->text, u"Out of memory.");
    EXPECT_EQ(box->icon, BoxIcon::kError);
    EXPECT_TRUE(box->only_ok_button);
    EXPECT_FALSE(box->busy_cursor) << "the busy cursor is still shown with the box";
    EXPECT_EQ(Output(), u"old");
    EXPECT_TRUE(driver().WindowVisible());
  }
  // The program goes on.
  driver().Click(Control::kButton1);
  EXPECT_EQ(Output(), kInitialOutput936);
  EXPECT_FALSE(driver().TakeLastMessageBox().has_value());
}

// Notes whether the busy cursor shows at each request of the conversion.
class CursorWatchingHeap final : public rtl::Heap {
 public:
  explicit CursorWatchingHeap(Driver& driver) : driver_(driver) {}
  void* Allocate(std::size_t size) override {
    busy_at_requests.push_back(driver_.BusyCursorShown());
    return std::malloc(size);
  }
  void Release(void* block) override { std::free(block); }

  std::vector<bool> busy_at_requests;

 private:
  Driver& driver_;
};

TEST_F(Window, AClickShowsTheBusyCursorUntilTheOutputIsWritten) {
  EXPECT_FALSE(driver().BusyCursorShown());
  CursorWatchingHeap heap(driver());
  rtl::SetHeap(&heap);
  driver().Click(Control::kButton1);
  rtl::SetHeap(nullptr);
  EXPECT_EQ(heap.busy_at_requests, std::vector<bool>(3, true));
  EXPECT_EQ(Output(), kInitialOutput936);
  EXPECT_FALSE(driver().BusyCursorShown());
}

TEST_F(Window, MemoTextComesBackAsWritten) {
  const std::u16string cases[] = {
      u"",
      u"a",
      u"a\r\n",
      u"a\r\nb",
      u"\r\n\r\n",
      u"no-break\u00A0space",
      u"line\u2028separator",
      u"tab\there",
      u"surrogate \U0001F600 pair",
  };
  for (const std::u16string& text : cases) {
    Frm_Zorvane->TntMemo2->Text = text;
    EXPECT_TRUE(Output() == text) << "case of " << text.size() << " units";
    EXPECT_TRUE(driver().NativeText(Control::kTntMemo2) == text);
  }
}

}  // namespace
}  // namespace app_test
