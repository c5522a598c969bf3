// SPDX-License-Identifier: GPL-3.0-or-later
// The program's window in the test process, started and driven through the
// Win32 driver of the shared behaviours.
#pragma once

// Our headers first: <windows.h> defines macros named like nls.h's constants.
#include "Unit_Zorvane.h"
#include "driver.h"
#include "vcl/application.h"
#include "vcl/win32/form.h"
#include "vcl/win32/windows_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace windows_test {

inline HWND MainFormWindow() {
  auto* form =
      Frm_Zorvane != nullptr ? dynamic_cast<vcl::win32::Form*>(Frm_Zorvane->Peer()) : nullptr;
  return form != nullptr ? form->hwnd() : nullptr;
}

// The form's children in z-order: TntMemo2, TntMemo1, Button1.
inline std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

inline app_test::Driver& TheDriver() {
  static std::unique_ptr<app_test::Driver> driver = app_test::CreateDriver();
  return *driver;
}

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    TheDriver().Start();
    window_ = MainFormWindow();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override { TheDriver().Stop(); }

  static app_test::Driver& driver() { return TheDriver(); }
  HWND window() const { return window_; }

 private:
  HWND window_ = nullptr;
};

}  // namespace windows_test
