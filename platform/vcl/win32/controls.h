// SPDX-License-Identifier: GPL-3.0-or-later
// The native controls: system EDIT and BUTTON windows, children of a form.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vcl/backend.h"
#include "vcl/win32/font.h"
#include "vcl/win32/windows_api.h"

namespace vcl::win32 {

// Where a control goes: its parent form's window and the identifier it gets.
struct ControlPlace {
  HWND parent;
  int id;  // never IDOK (1) or IDCANCEL (2), which the dialog manager sends for Enter and Escape
};

// The part both controls share: the window, its font, focus, what a screen
// reader is told.
class NativeControl {
 public:
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  HWND hwnd() const { return hwnd_; }

 protected:
  NativeControl(HWND hwnd, const backend::FontSpec& font);
  ~NativeControl();
  void FocusNative() { ::SetFocus(hwnd_); }
  bool FocusedNative() const { return hwnd_ != nullptr && ::GetFocus() == hwnd_; }
  // The window answers WM_GETOBJECT with these from now on.
  void SetAccessibleTextNative(std::u16string_view name, std::u16string_view description);

 private:
  static LRESULT CALLBACK AccessibleTextProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                             UINT_PTR id, DWORD_PTR data);

  HWND hwnd_;
  Font font_;
  std::u16string accessible_name_;
  std::u16string accessible_description_;
  bool answers_get_object_ = false;
};

// A multi-line edit owned by a Unicode window.
class Memo final : public backend::MemoPeer, public NativeControl {
 public:
  Memo(const ControlPlace& place, const backend::MemoSpec& spec);

  void SetFocus() override { FocusNative(); }
  bool Focused() const override { return FocusedNative(); }
  std::u16string GetText() const override;
  bool HoldsText(std::u16string_view text) const override;
  void SetText(std::u16string_view text) override;
  void SetAccessibleNameAndDescription(std::u16string_view name,
                                       std::u16string_view description) override {
    SetAccessibleTextNative(name, description);
  }

  // True for the edit window of a Memo.
  static bool IsMemoWindow(HWND hwnd);
  // The Memo behind an edit window, else nullptr.
  static Memo* FromHandle(HWND hwnd);

  // The edit control has said (EN_ERRSPACE) that it could not get the memory
  // for what it was asked to hold.
  void NoteOutOfSpace() { out_of_space_ = true; }

 private:
  bool out_of_space_ = false;
};

// A push button with narrow text. Presses reach it through its parent form.
class Button final : public backend::ButtonPeer, public NativeControl {
 public:
  Button(const ControlPlace& place, const backend::ButtonSpec& spec);

  void SetFocus() override { FocusNative(); }
  bool Focused() const override { return FocusedNative(); }
  // A button's name is its caption unless the program gives it another.
  void SetAccessibleNameAndDescription(std::u16string_view name,
                                       std::u16string_view description) override {
    SetAccessibleTextNative(name, description);
  }
  void Press();

  // The Button behind a button window, else nullptr.
  static Button* FromHandle(HWND hwnd);
};

}  // namespace vcl::win32
