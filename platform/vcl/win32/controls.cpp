// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/win32/controls.h"

#include <commctrl.h>

#include <stdexcept>

#include "rtl/out_of_memory.h"
#include "vcl/win32/accessible_object.h"

namespace vcl::win32 {
namespace {

// Marks our control windows, so that the user data is read only where we put it.
constexpr wchar_t kMemoProperty[] = L"VclMemo";
constexpr wchar_t kButtonProperty[] = L"VclButton";

HWND Checked(HWND hwnd) {
  if (hwnd == nullptr) throw std::runtime_error("creating a control failed");
  return hwnd;
}

HWND CreateMemoWindow(const ControlPlace& place, const backend::MemoSpec& spec) {
  // No ES_AUTOHSCROLL, so lines wrap; ES_AUTOVSCROLL so that typing goes on past
  // the last visible line although there is no scroll bar.
  const DWORD style =
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  const std::u16string text = Terminated(spec.initial_text);
  return Checked(::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(text.c_str()), style,
                                   spec.bounds.left, spec.bounds.top, spec.bounds.width,
                                   spec.bounds.height, place.parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                   ::GetModuleHandleW(nullptr), nullptr));
}

HWND CreateButtonWindow(const ControlPlace& place, const backend::ButtonSpec& spec) {
  // The narrow variant makes the button a narrow-text window; its caption is
  // taken in the system's ANSI code page.
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  return Checked(::CreateWindowExA(0, "BUTTON", spec.narrow_caption.c_str(), style,
                                   spec.bounds.left, spec.bounds.top, spec.bounds.width,
                                   spec.bounds.height, place.parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                   ::GetModuleHandleW(nullptr), nullptr));
}

}  // namespace

NativeControl::NativeControl(HWND hwnd, const backend::FontSpec& font) : hwnd_(hwnd), font_(font) {
  ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.handle()), FALSE);
}

NativeControl::~NativeControl() {
  if (answers_get_object_ && ::IsWindow(hwnd_)) {
    ::RemoveWindowSubclass(hwnd_, AccessibleTextProc, 0);
  }
  // The form may have gone first and taken its children with it.
  if (::IsWindow(hwnd_) &&
      (::GetPropW(hwnd_, kMemoProperty) == this || ::GetPropW(hwnd_, kButtonProperty) == this)) {
    ::RemovePropW(hwnd_, kMemoProperty);
    ::RemovePropW(hwnd_, kButtonProperty);
    ::DestroyWindow(hwnd_);
  }
}

void NativeControl::SetAccessibleTextNative(std::u16string_view name,
                                            std::u16string_view description) {
  accessible_name_ = name;
  accessible_description_ = description;
  if (!answers_get_object_) {
    answers_get_object_ = ::SetWindowSubclass(hwnd_, AccessibleTextProc, 0,
                                              reinterpret_cast<DWORD_PTR>(this)) != FALSE;
  }
  // Screen readers that hold the old object ask again.
  ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
  ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CALLBACK NativeControl::AccessibleTextProc(HWND hwnd, UINT message, WPARAM wparam,
                                                   LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  if (message == WM_GETOBJECT) {
    const auto* control = reinterpret_cast<const NativeControl*>(data);
    if (const auto answer = AnswerGetObject(hwnd, wparam, lparam, control->accessible_name_,
                                            control->accessible_description_)) {
      return *answer;
    }
  }
  return ::DefSubclassProc(hwnd, message, wparam, lparam);
}

Memo::Memo(const ControlPlace& place, const backend::MemoSpec& spec)
    : NativeControl(CreateMemoWindow(place, spec), spec.font) {
  ::SetPropW(hwnd(), kMemoProperty, static_cast<NativeControl*>(this));
  // No length limit of our own: 0 lifts the edit's default limit.
  ::SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
}

std::u16string Memo::GetText() const {
  const int length = ::GetWindowTextLengthW(hwnd());
  if (length <= 0) return {};
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied = ::GetWindowTextW(hwnd(), Wide(text.data()), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// A Unicode edit knows its length; only a text of that length is read back.
bool Memo::HoldsText(std::u16string_view text) const {
  const int length = ::GetWindowTextLengthW(hwnd());
  if (static_cast<std::size_t>(length > 0 ? length : 0) != text.size()) return false;
  return GetText() == text;
}

// A text the edit control cannot take is out of memory: it reports that by
// failing WM_SETTEXT or by EN_ERRSPACE to its parent, which tells us.
void Memo::SetText(std::u16string_view text) {
  const std::u16string terminated = Terminated(text);
  out_of_space_ = false;
  const bool set = ::SetWindowTextW(hwnd(), Wide(terminated.c_str())) != FALSE;
  if (!set || out_of_space_) rtl::OutOfMemoryError();
  // A multi-line edit, unlike a single-line one, sends no EN_CHANGE for
  // WM_SETTEXT; the memo's text has changed all the same.
  ::SendMessageW(::GetParent(hwnd()), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd()), EN_CHANGE),
                 reinterpret_cast<LPARAM>(hwnd()));
}

bool Memo::IsMemoWindow(HWND hwnd) { return hwnd != nullptr && ::GetPropW(hwnd, kMemoProperty); }

Memo* Memo::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  auto* control = static_cast<NativeControl*>(::GetPropW(hwnd, kMemoProperty));
  return static_cast<Memo*>(control);
}

Button::Button(const ControlPlace& place, const backend::ButtonSpec& spec)
    : NativeControl(CreateButtonWindow(place, spec), spec.font) {
  ::SetPropW(hwnd(), kButtonProperty, static_cast<NativeControl*>(this));
}

void Button::Press() {
  if (on_click) on_click();
}

Button* Button::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  auto* control = static_cast<NativeControl*>(::GetPropW(hwnd, kButtonProperty));
  return static_cast<Button*>(control);
}

}  // namespace vcl::win32
