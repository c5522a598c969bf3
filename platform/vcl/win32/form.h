// SPDX-License-Identifier: GPL-3.0-or-later
// A top-level window of the class library: a form and the controls in it.
#pragma once

#include <memory>

#include "vcl/backend.h"
#include "vcl/win32/base_window.h"
#include "vcl/win32/font.h"

namespace vcl::win32 {

class Form final : public backend::FormPeer, public BaseWindow {
 public:
  // The window shows the application's icons: `icon` where the system's icon
  // size is drawn, `small_icon` in the title bar (either may be null).
  Form(const backend::FormSpec& spec, HICON icon, HICON small_icon);
  ~Form() override;

  std::unique_ptr<backend::MemoPeer> CreateMemo(const backend::MemoSpec& spec) override;
  std::unique_ptr<backend::ButtonPeer> CreateButton(const backend::ButtonSpec& spec) override;
  void Show() override;
  void Close() override;

  void Maximize() { ::ShowWindow(hwnd(), SW_SHOWMAXIMIZED); }
  // Leaves only the task-bar entry, and activates nothing.
  void MinimizeWithoutActivating();

  // Closing the main form ends the message loop.
  void MakeMain() { main_ = true; }

  // The form whose window is `hwnd` or holds it, else nullptr.
  static Form* Containing(HWND hwnd);

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  LRESULT OnCommand(WPARAM wparam, LPARAM lparam);
  void OnNextControl(WPARAM wparam, LPARAM lparam);
  void OnActivate(WPARAM wparam);
  void SaveFocus();
  void RestoreFocus();
  void OnClose();
  bool HoldsFocus() const;
  int NextControlId() { return next_control_id_++; }

  Font font_;
  HBRUSH background_;
  HWND saved_focus_ = nullptr;
  int next_control_id_ = 100;
  bool main_ = false;
};

}  // namespace vcl::win32
