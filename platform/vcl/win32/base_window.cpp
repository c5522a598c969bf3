// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/win32/base_window.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace vcl::win32 {
namespace {

// One slot shared by all windows, null while nothing is waiting. WindowProcedure fills it and
// RethrowPending empties it.
std::exception_ptr& Pending() {
  static std::exception_ptr pending;
  return pending;
}

// Classes are remembered by name alone, so the background of the first call holds for every later
// window of that name.
void RegisterOnce(const wchar_t* name, HBRUSH background, WNDPROC procedure) {
  static std::set<std::wstring> registered;
  if (registered.contains(name)) return;
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_DBLCLKS;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = ::GetModuleHandleW(nullptr);
  window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  if (::RegisterClassExW(&window_class) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw std::runtime_error("RegisterClassExW failed");
  }
  // Noted only after success, so a registration that failed is tried again next time.
  registered.insert(name);
}

}  // namespace

BaseWindow::~BaseWindow() { DestroyNative(); }

BaseWindow* BaseWindow::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  // Only windows of our classes use this procedure, so the user data is ours.
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) != &WindowProcedure) {
    return nullptr;
  }
  // Null before WM_NCCREATE has stored the object and after WM_NCDESTROY has cleared it.
  return reinterpret_cast<BaseWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void BaseWindow::RethrowPending() {
  // The slot is emptied before the throw, so the same exception is not raised twice and a later
  // one finds room.
  if (std::exception_ptr pending = std::exchange(Pending(), nullptr)) {
    std::rethrow_exception(pending);
  }
}

void BaseWindow::CreateNative(const ClassSpec& window_class, const CreateSpec& spec) {
  RegisterOnce(window_class.name, window_class.background, &WindowProcedure);
  ::CreateWindowExW(spec.ex_style, window_class.name, spec.caption, spec.style, spec.left, spec.top,
                    spec.width, spec.height, nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
  // `hwnd_` is set by WindowProcedure during WM_NCCREATE, before CreateWindowExW returns, so
  // handlers can use it while the window is being created.
  if (hwnd_ == nullptr) throw std::runtime_error("CreateWindowExW failed");
}

void BaseWindow::DestroyNative() {
  // Calling this twice does no harm: WM_NCDESTROY sets `hwnd_` to null, so the base destructor
  // finds nothing left to do.
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

LRESULT BaseWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  return DefaultHandling(message, wparam, lparam);
}

LRESULT CALLBACK BaseWindow::WindowProcedure(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<BaseWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<BaseWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no object is known
  // yet.
  if (self == nullptr) return ::DefWindowProcW(hwnd, message, wparam, lparam);

  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wparam, lparam);
  } catch (...) {
    // The first exception wins; later ones are dropped until it has been raised again.
    if (!Pending()) Pending() = std::current_exception();
    result = 0;
  }
  // Detached only after the handler has run, because DefaultHandling still needs `hwnd_` for this
  // last message.
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
  }
  return result;
}

}  // namespace vcl::win32
