// SPDX-License-Identifier: GPL-3.0-or-later
// The window classes of our own: one static window procedure finds the C++
// object that owns the window and hands the message to its virtual handler.
#pragma once

#include <exception>

#include "vcl/win32/windows_api.h"

namespace vcl::win32 {

class BaseWindow {
 public:
  BaseWindow() = default;
  BaseWindow(const BaseWindow&) = delete;
  BaseWindow& operator=(const BaseWindow&) = delete;
  virtual ~BaseWindow();

  HWND hwnd() const { return hwnd_; }

  // The object behind a window of one of our classes, else nullptr.
  static BaseWindow* FromHandle(HWND hwnd);

  // An exception that a handler raised is kept here and raised again on the
  // message loop's own frame: it cannot unwind through the system's frames.
  static void RethrowPending();

 protected:
  struct ClassSpec {
    const wchar_t* name;
    HBRUSH background;
  };
  struct CreateSpec {
    DWORD ex_style;
    DWORD style;
    const wchar_t* caption;
    int left;
    int top;
    int width;
    int height;
  };
  // Registers the class on first use and creates the window; throws when the
  // system refuses.
  void CreateNative(const ClassSpec& window_class, const CreateSpec& spec);
  // Derived classes call this in their destructor so that their own handler
  // still sees the window's last messages.
  void DestroyNative();

  virtual LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT DefaultHandling(UINT message, WPARAM wparam, LPARAM lparam) {
    return ::DefWindowProcW(hwnd_, message, wparam, lparam);
  }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  HWND hwnd_ = nullptr;
};

}  // namespace vcl::win32
