// SPDX-License-Identifier: GPL-3.0-or-later
// The show state that the program was started with, and the task-bar entry.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "program_under_test.h"

namespace windows_test {
namespace {

// Starts the program with different show states and checks from outside, through its window
// handle, how the main window came up and that closing it gives exit code 0. The window tests each
// own a ChildProgram, whose constructor returns only after the wait for the first show state, so
// they can check at once. The last test starts nothing and reads the icon and version resources
// from the program's file.
struct Expected {
  bool visible;
  bool maximized;
  bool minimized;
};

void ExpectState(HWND window, const Expected& expected, const char* what) {
  // Win32 reports true as any nonzero value, so each result is reduced to a bool before it is
  // compared.
  EXPECT_EQ(::IsWindowVisible(window) != 0, expected.visible) << what;
  EXPECT_EQ(::IsZoomed(window) != 0, expected.maximized) << what;
  EXPECT_EQ(::IsIconic(window) != 0, expected.minimized) << what;
}

TEST(StartupShowState, IsAppliedToTheMainWindowAndTheProgramEndsWhenItIsClosed) {
  const struct {
    WORD show_state;
    const char* what;
    Expected expected;
  } cases[] = {
      {SW_SHOWMAXIMIZED, "SW_SHOWMAXIMIZED maximises", {true, true, false}},
      {SW_SHOWNORMAL, "SW_SHOWNORMAL shows", {true, false, false}},
      {SW_SHOWDEFAULT, "SW_SHOWDEFAULT shows", {true, false, false}},
      {SW_SHOWNOACTIVATE, "SW_SHOWNOACTIVATE shows", {true, false, false}},
      {SW_SHOWMINIMIZED, "SW_SHOWMINIMIZED shows", {true, false, false}},
      {SW_HIDE, "SW_HIDE shows", {true, false, false}},
  };
  for (const auto& c : cases) {
    // The show state is given only at process creation, so each case needs its own process. The
    // destructor ends it before the next case, also when an ASSERT leaves the test early.
    ChildProgram program(c.show_state);
    ASSERT_NE(program.main_window(), nullptr) << c.what << ": no main window appeared";
    ExpectState(program.main_window(), c.expected, c.what);
    EXPECT_EQ(program.CloseAndWait(), 0u) << c.what << ": the program did not end cleanly";
  }
}

TEST(StartupShowState, MinNoActiveShowsOnlyTheTaskBarEntryUntilTheUserRestoresIt) {
  ChildProgram program(SW_SHOWMINNOACTIVE);
  const HWND window = program.main_window();
  ASSERT_NE(window, nullptr);
  // Minimised: what is left is the entry on the task bar.
  ExpectState(window, {true, false, true}, "started minimised");
  EXPECT_EQ(::GetWindow(window, GW_OWNER), nullptr) << "an owned window has no task-bar entry";
  EXPECT_EQ(::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);

  // The user restores it from the task bar.
  ::PostMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  // The restore is posted to another process and handled there later, so the state is polled
  // rather than read once.
  EXPECT_TRUE(WaitFor([&] { return ::IsIconic(window) == 0; }));
  ExpectState(window, {true, false, false}, "restored");
  EXPECT_EQ(program.CloseAndWait(), 0u);
}

TEST(Program, CarriesItsIconAndItsVersion) {
  const std::wstring path = ProgramPath();
  // Loaded as data, the file is only mapped for its resources; none of its code runs.
  HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  // The icon group "MAINICON": first 32 x 32 in 16 colours, then 16, 32 and
  // 48 pixels in true colour for the system to choose from.
  HRSRC group = ::FindResourceW(module, L"MAINICON", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr) << "no MAINICON";
  const auto* directory = static_cast<const BYTE*>(::LockResource(::LoadResource(module, group)));
  ASSERT_NE(directory, nullptr);
  // The image count is a little-endian word at offset 4: bytes 04 00 give 4.
  const WORD count = static_cast<WORD>(directory[4] | directory[5] << 8);
  ASSERT_GE(count, 1);
  const BYTE* entry = directory + 6;  // width, height, colour count, reserved, planes, bits ...
  EXPECT_EQ(entry[0], 32);
  EXPECT_EQ(entry[1], 32);
  EXPECT_EQ(entry[2], 16);
  std::set<int> true_colour_sizes;
  for (WORD i = 1; i < count; ++i) {
    // Entry 0 was checked above, so this starts at image 1, at byte 6 + 14 = 20 of the directory.
    const BYTE* image = entry + 14 * i;  // resource directory entries are 14 bytes
    // Byte 6 is the low byte of the bit depth and byte 0 the width. The set makes the order of the
    // images irrelevant.
    if (image[6] == 32) true_colour_sizes.insert(image[0]);
  }
  EXPECT_EQ(true_colour_sizes, (std::set<int>{16, 32, 48}));
  ::FreeLibrary(module);

  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "no version resource";
  // The pointers that VerQueryValueW gives below point into this buffer, so it must outlive their
  // use.
  std::string info(size, '\0');
  ASSERT_NE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()), 0);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixed_size = 0;
  ASSERT_NE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixed_size), 0);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_NE(fixed->dwFileVersionMS, 0u);
  wchar_t* copyright = nullptr;
  UINT copyright_size = 0;
  ASSERT_NE(::VerQueryValueW(info.data(), L"\\StringFileInfo\\040904B0\\LegalCopyright",
                             reinterpret_cast<void**>(&copyright), &copyright_size),
            0)
      << "no LegalCopyright";
  EXPECT_NE(std::wstring(copyright).find(L"GNU GPL, version 3 or later"), std::wstring::npos);
}

}  // namespace
}  // namespace windows_test
