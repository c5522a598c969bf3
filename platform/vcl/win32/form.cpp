// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/win32/form.h"

#include <string>

#include "vcl/win32/controls.h"

namespace vcl::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"VclForm";

// The class library's colours: the high bit marks a system colour index.
HBRUSH BrushFor(std::uint32_t color) {
  if ((color & 0x80000000u) != 0) return ::GetSysColorBrush(static_cast<int>(color & 0xFFu));
  return nullptr;
}

DWORD FormStyle(const backend::FormSpec& spec) {
  DWORD style =
      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  if (!spec.fixed_single_border) style |= WS_THICKFRAME;
  return style;
}

// Sent by our loop for Tab and Shift+Tab, and by a multi-line edit for Tab and
// Ctrl+Tab alike; only Tab without Ctrl moves the focus.
void MoveFocus(HWND form, WPARAM wparam, LPARAM lparam) {
  HWND target = nullptr;
  if (LOWORD(lparam) != 0) {
    target = reinterpret_cast<HWND>(wparam);
  } else {
    if (::GetKeyState(VK_CONTROL) < 0) return;
    target = ::GetNextDlgTabItem(form, ::GetFocus(), wparam != 0);
  }
  if (target != nullptr && ::IsChild(form, target)) ::SetFocus(target);
}

}  // namespace

Form::Form(const backend::FormSpec& spec, HICON icon, HICON small_icon)
    : font_(spec.font), background_(BrushFor(spec.color)) {
  const DWORD style = FormStyle(spec);
  const DWORD ex_style = 0;
  RECT frame{0, 0, spec.client_width, spec.client_height};
  ::AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  const std::u16string caption = Terminated(spec.caption);
  // Only CW_USEDEFAULT for the position is meaningful here: the description
  // asks the system to choose it, and the designed one is never used.
  CreateNative({kFormClass, ::GetSysColorBrush(COLOR_BTNFACE)},
               {ex_style, style, Wide(caption.c_str()), CW_USEDEFAULT, CW_USEDEFAULT,
                frame.right - frame.left, frame.bottom - frame.top});
  ::SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle()), FALSE);
  if (icon != nullptr) ::SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  if (small_icon != nullptr) {
    ::SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
  }
}

Form::~Form() { DestroyNative(); }

std::unique_ptr<backend::MemoPeer> Form::CreateMemo(const backend::MemoSpec& spec) {
  return std::make_unique<Memo>(ControlPlace{hwnd(), NextControlId()}, spec);
}

std::unique_ptr<backend::ButtonPeer> Form::CreateButton(const backend::ButtonSpec& spec) {
  return std::make_unique<Button>(ControlPlace{hwnd(), NextControlId()}, spec);
}

void Form::Show() {
  ::ShowWindow(hwnd(), SW_SHOW);
  ::SetForegroundWindow(hwnd());
  if (!HoldsFocus()) RestoreFocus();
}

void Form::MinimizeWithoutActivating() {
  SaveFocus();
  ::ShowWindow(hwnd(), SW_SHOWMINNOACTIVE);
}

void Form::Close() { ::SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

Form* Form::Containing(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  return dynamic_cast<Form*>(BaseWindow::FromHandle(::GetAncestor(hwnd, GA_ROOT)));
}

bool Form::HoldsFocus() const {
  const HWND focus = ::GetFocus();
  return focus != nullptr && ::IsChild(hwnd(), focus);
}

// The control that had the focus when the form was last left, else the first
// one in tab order.
void Form::RestoreFocus() {
  HWND target = saved_focus_;
  if (target == nullptr || !::IsWindow(target) || !::IsChild(hwnd(), target)) {
    target = ::GetNextDlgTabItem(hwnd(), nullptr, FALSE);
  }
  if (target != nullptr) ::SetFocus(target);
}

void Form::SaveFocus() {
  if (HoldsFocus()) saved_focus_ = ::GetFocus();
}

void Form::OnActivate(WPARAM wparam) {
  const bool minimized = HIWORD(wparam) != 0;
  if (LOWORD(wparam) == WA_INACTIVE || minimized) {
    SaveFocus();
  } else if (!HoldsFocus()) {
    RestoreFocus();
  }
}

// No confirmation and nothing to save. The main form's window stays until the
// application destroys the form; another form is hidden.
void Form::OnClose() {
  if (on_close) on_close();
  if (main_) {
    ::PostQuitMessage(0);
  } else {
    ::ShowWindow(hwnd(), SW_HIDE);
  }
}

void Form::OnNextControl(WPARAM wparam, LPARAM lparam) { MoveFocus(hwnd(), wparam, lparam); }

LRESULT Form::OnCommand(WPARAM wparam, LPARAM lparam) {
  const auto sender = reinterpret_cast<HWND>(lparam);
  if (sender != nullptr) {
    if (HIWORD(wparam) == BN_CLICKED) {
      if (Button* button = Button::FromHandle(sender)) button->Press();
    } else if (HIWORD(wparam) == EN_ERRSPACE) {
      if (Memo* memo = Memo::FromHandle(sender)) memo->NoteOutOfSpace();
    }
    return 0;
  }
  // The dialog manager's Enter: a press of the focused button, if one is.
  if (LOWORD(wparam) == IDOK) {
    if (Button* button = Button::FromHandle(::GetFocus()); button != nullptr && HoldsFocus()) {
      button->Press();
    }
  }
  // IDCANCEL, the dialog manager's Escape, does nothing: no button is the cancel one.
  return 0;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(wparam, lparam);
    case WM_NEXTDLGCTL:
      OnNextControl(wparam, lparam);
      return 0;
    case WM_ACTIVATE:
      OnActivate(wparam);
      return 0;
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_ERASEBKGND:
      if (background_ != nullptr) {
        RECT client;
        ::GetClientRect(hwnd(), &client);
        ::FillRect(reinterpret_cast<HDC>(wparam), &client, background_);
        return 1;
      }
      break;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_.handle());
    case WM_SYSCOMMAND:
      // Minimising takes the focus away; it comes back with the restore.
      if ((wparam & 0xFFF0) == SC_MINIMIZE) SaveFocus();
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // Windows shuts down or the user logs off.
      if (wparam != 0) OnClose();
      return 0;
    default:
      break;
  }
  return DefaultHandling(message, wparam, lparam);
}

}  // namespace vcl::win32
