// SPDX-License-Identifier: GPL-3.0-or-later
// The native windows behind the main window, as Windows sees them.
#include "main_window.h"

namespace windows_test {
namespace {

LONG Style(HWND hwnd) { return ::GetWindowLongW(hwnd, GWL_STYLE); }
LONG ExStyle(HWND hwnd) { return ::GetWindowLongW(hwnd, GWL_EXSTYLE); }

LOGFONTW FontOf(HWND hwnd) {
  LOGFONTW font{};
  const auto handle = reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0));
  EXPECT_NE(handle, nullptr);
  if (handle != nullptr) ::GetObjectW(handle, sizeof font, &font);
  return font;
}

TEST_F(MainWindow, IsATopLevelWindowWithAFixedSingleBorderAndNoMenu) {
  const LONG style = Style(window());
  for (LONG wanted : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
    EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;
  }
  EXPECT_EQ(style & static_cast<LONG>(WS_THICKFRAME | WS_CHILD | WS_POPUP), 0);
  EXPECT_EQ(::GetMenu(window()), nullptr);
  EXPECT_EQ(::GetParent(window()), nullptr);
  EXPECT_EQ(::GetWindow(window(), GW_OWNER), nullptr);
  // Its frame is exactly what the 343 x 270 client area needs.
  RECT frame{0, 0, 343, 270};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(style), FALSE,
                       static_cast<DWORD>(ExStyle(window())));
  RECT actual;
  ::GetWindowRect(window(), &actual);
  EXPECT_EQ(actual.right - actual.left, frame.right - frame.left);
  EXPECT_EQ(actual.bottom - actual.top, frame.bottom - frame.top);
}

TEST_F(MainWindow, MemosAreUnicodeMultiLineEditsThatWrapWithoutScrollBars) {
  const std::vector<HWND> children = ChildWindows(window());
  ASSERT_EQ(children.size(), 3u);
  for (HWND memo : {children[0], children[1]}) {
    EXPECT_NE(::IsWindowUnicode(memo), 0);
    const LONG style = Style(memo);
    for (LONG wanted :
         {LONG{ES_MULTILINE}, LONG{ES_WANTRETURN}, LONG{WS_TABSTOP}, LONG{WS_VISIBLE}}) {
      EXPECT_EQ(style & wanted, wanted) << std::hex << wanted;
    }
    // No horizontal scrolling, so long lines wrap.
    EXPECT_EQ(style & (ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL | ES_READONLY), 0);
    EXPECT_NE(ExStyle(memo) & WS_EX_CLIENTEDGE, 0);
    const LOGFONTW font = FontOf(memo);
    EXPECT_EQ(font.lfCharSet, GB2312_CHARSET);
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
  }
}

TEST_F(MainWindow, TheButtonIsANarrowTextPushButtonThatIsNotTheDefaultOne) {
  const std::vector<HWND> children = ChildWindows(window());
  ASSERT_EQ(children.size(), 3u);
  const HWND button = children[2];
  EXPECT_EQ(::IsWindowUnicode(button), 0);
  EXPECT_EQ(Style(button) & 0x0F, BS_PUSHBUTTON);
  EXPECT_NE(Style(button) & WS_TABSTOP, 0);
  EXPECT_EQ(::SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
  EXPECT_EQ(FontOf(button).lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(FontOf(window()).lfCharSet, DEFAULT_CHARSET);
}

TEST_F(MainWindow, ShowsTheApplicationIcon) {
  // This test program carries the program's resources, "MAINICON" among them.
  const auto icon = reinterpret_cast<HICON>(::SendMessageW(window(), WM_GETICON, ICON_BIG, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  ASSERT_NE(::GetIconInfo(icon, &info), 0);
  BITMAP colour{};
  ::GetObjectW(info.hbmColor, sizeof colour, &colour);
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  ::DeleteObject(info.hbmColor);
  ::DeleteObject(info.hbmMask);
}

TEST_F(MainWindow, NoControlHasTheIdentifiersThatEnterAndEscapeSend) {
  for (HWND child : ChildWindows(window())) {
    const int id = ::GetDlgCtrlID(child);
    EXPECT_NE(id, IDOK);
    EXPECT_NE(id, IDCANCEL);
  }
}

// The messages that the dialog manager and the edits send for keys, sent
// directly: none of them may close the window or press the button.
TEST_F(MainWindow, DialogKeyMessagesFromTheSystemDoNothingUnlessTheButtonHasTheFocus) {
  const std::vector<HWND> children = ChildWindows(window());
  ASSERT_EQ(children.size(), 3u);
  ::SetFocus(children[1]);
  ::SendMessageW(window(), WM_COMMAND, IDOK, 0);
  ::SendMessageW(window(), WM_COMMAND, IDCANCEL, 0);
  driver().ProcessEvents();
  EXPECT_EQ(driver().NativeText(app_test::Control::kTntMemo2), u"");
  EXPECT_TRUE(driver().WindowVisible());

  // Ctrl+Tab in a multi-line edit sends WM_NEXTDLGCTL like Tab does.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  ::SendMessageW(window(), WM_NEXTDLGCTL, 0, 0);
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  EXPECT_EQ(::GetFocus(), children[1]);
  ::SendMessageW(window(), WM_NEXTDLGCTL, 0, 0);
  EXPECT_EQ(::GetFocus(), children[2]);

  // With the button focused, the dialog manager's Enter presses it.
  ::SendMessageW(window(), WM_COMMAND, IDOK, 0);
  driver().ProcessEvents();
  EXPECT_FALSE(driver().NativeText(app_test::Control::kTntMemo2).empty());
}

// The dialog manager, given Tab in a window that is not a dialog, moves the
// focus itself, for Ctrl+Tab too, and selects the whole text of the edit it
// lands in; a memo here keeps its caret where it was.
TEST_F(MainWindow, TabIntoAMemoSelectsNothing) {
  const std::vector<HWND> children = ChildWindows(window());
  ASSERT_EQ(children.size(), 3u);
  const HWND output = children[0];
  Frm_Zorvane->TntMemo2->Text = u"abc";
  ::SendMessageW(output, EM_SETSEL, 1, 1);
  // Round the tab order, arriving from the button, where the dialog manager would act.
  for (int step = 0; step < 3; ++step) driver().PressKey(app_test::Key::kTab);
  ASSERT_EQ(driver().Focused(), app_test::Control::kTntMemo2);
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(output, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, end);
}

TEST_F(MainWindow, MinimisingTheWindowMinimisesTheApplicationAndRestoringGivesBackTheFocus) {
  driver().PressKey(app_test::Key::kTab);
  ASSERT_EQ(driver().Focused(), app_test::Control::kTntMemo1);
  ::SendMessageW(window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  driver().ProcessEvents();
  // The window is the application's task-bar entry, so the whole application is minimised.
  EXPECT_NE(::IsIconic(window()), 0);
  EXPECT_EQ(::GetWindow(window(), GW_OWNER), nullptr);
  ::SendMessageW(window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  driver().ProcessEvents();
  EXPECT_EQ(::IsIconic(window()), 0);
  EXPECT_EQ(driver().Focused(), app_test::Control::kTntMemo1);
}

void CALLBACK EndTheLoop(HWND, UINT, UINT_PTR, DWORD) {
  ADD_FAILURE() << "the loop did not end";
  ::PostQuitMessage(1);
}

TEST_F(MainWindow, ClosingTheWindowEndsTheMessageLoop) {
  // Closed as its close box does, from inside the loop that it is to end.
  ::PostMessageW(window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // A loop that did not end would be stopped here, and the test fail.
  const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 10000, &EndTheLoop);
  vcl::Application->Run();
  ::KillTimer(nullptr, watchdog);
  // The application destroys its forms when the loop has ended.
  EXPECT_EQ(::IsWindow(window()), 0);
  Frm_Zorvane = nullptr;
}

TEST_F(MainWindow, EscapeInAMemoDoesNotReachItsParentAsAClose) {
  // A multi-line edit served by the dialog manager posts WM_CLOSE on Escape.
  driver().PressKey(app_test::Key::kEscape);
  MSG message;
  EXPECT_EQ(::PeekMessageW(&message, window(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE), 0);
  EXPECT_TRUE(driver().WindowVisible());
}

}  // namespace
}  // namespace windows_test
