// SPDX-License-Identifier: GPL-3.0-or-later
// The driver of the behaviours for the Win32 back end: SendInput to the real
// window, read back from the native controls with messages.
//
// Our headers first: <windows.h> defines macros named like nls.h's constants.
#include "Unit_Zorvane.h"
#include "driver.h"
#include "nls/nls.h"
#include "vcl/application.h"
#include "vcl/win32/application.h"
#include "vcl/win32/form.h"
#include "vcl/win32/windows_api.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace app_test {
namespace {

// The buffer has one unit more than the reported length, because GetWindowTextW writes a
// terminating null; its return value leaves that null out, so the final resize trims it. An empty
// or failed read gives an empty string.
std::u16string WindowText(HWND hwnd) {
  const int length = ::GetWindowTextLengthW(hwnd);
  std::u16string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
  const int copied = ::GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// The buffer starts zeroed, so a failed call gives an empty name, which matches none of the
// classes compared here.
std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  ::GetClassNameW(hwnd, name, 64);
  return name;
}

// Each locale stands for the code page that is its ANSI default; 0 means there is none for the
// number.
LCID LocaleFor(unsigned code_page) {
  switch (code_page) {
    case 936:
      return 0x0804;  // Chinese, People's Republic of China
    case 950:
      return 0x0404;  // Chinese, Taiwan
    case 1252:
      return 0x0409;  // English, United States
    default:
      return 0;
  }
}

// Builds one press or release. The scan code is filled in as a real keyboard would, and the
// extended flag marks End, Home and the arrows as the separate keys rather than those of the
// numeric keypad.
INPUT KeyInput(WORD virtual_key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtual_key;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(virtual_key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  switch (virtual_key) {
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
      break;
    default:
      break;
  }
  return input;
}

WORD VirtualKey(Key key) {
  switch (key) {
    case Key::kTab:
      return VK_TAB;
    case Key::kEnter:
      return VK_RETURN;
    case Key::kSpace:
      return VK_SPACE;
    case Key::kEscape:
      return VK_ESCAPE;
    case Key::kBackspace:
      return VK_BACK;
    case Key::kEnd:
      return VK_END;
    case Key::kLetterA:
      // Letter keys have no VK_ constant; their code is the capital letter.
      return 'A';
  }
  return 0;
}

// The whole sequence goes in with one SendInput call, so other input cannot come between its
// events. The call returns how many events it inserted; fewer than given means the system blocked
// them.
void Send(std::vector<INPUT> inputs) {
  if (inputs.empty()) return;
  const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  EXPECT_EQ(sent, inputs.size()) << "SendInput refused the input";
}

// The system's shared icons are one handle each, so the box's icon is one of them.
BoxIcon IconKind(HICON icon) {
  const struct {
    int id;
    BoxIcon kind;
  } icons[] = {
      {32513, BoxIcon::kError},        // IDI_ERROR
      {32514, BoxIcon::kQuestion},     // IDI_QUESTION
      {32515, BoxIcon::kWarning},      // IDI_WARNING
      {32516, BoxIcon::kInformation},  // IDI_INFORMATION
  };
  for (const auto& candidate : icons) {
    // Icons loaded with a null instance are shared by the system and must not be destroyed here.
    if (icon == ::LoadIconW(nullptr, MAKEINTRESOURCEW(candidate.id))) return candidate.kind;
  }
  return BoxIcon::kNone;
}

class Win32Driver;
// The hook and timer callbacks are plain functions without a pointer to the driver, so they reach
// it through this. Start sets it, Stop clears it, and both callbacks do nothing of their own while
// it is null.
Win32Driver* active_driver = nullptr;

// Drives the form with injected keyboard and mouse input and reads its native controls with window
// messages. Start collects the child windows in controls_, which Handle maps to the Control
// values, and installs a hook that counts the memos' change messages. Input goes through
// WhileAnsweringBoxes, whose timer fills last_box_. The input, focus and cursor calls concern the
// current thread or the foreground window, so the driver must be used on the thread that made the
// form, with the form in front.
class Win32Driver final : public Driver {
 public:
  bool UseDefaultCodePage(unsigned code_page) override {
    const LCID locale = LocaleFor(code_page);
    if (locale == 0 || ::IsValidLocale(locale, LCID_INSTALLED) == 0) return false;
    ::SetThreadLocale(locale);
    // Asks what the thread's ANSI code page now resolves to, so success is reported only when the
    // switch shows in the conversions' own lookup.
    return nls::ResolveCodePage(CP_THREAD_ACP) == code_page;
  }

  void Start() override {
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Frm_Zorvane);
    auto* form =
        Frm_Zorvane != nullptr ? dynamic_cast<vcl::win32::Form*>(Frm_Zorvane->Peer()) : nullptr;
    form_ = form != nullptr ? form->hwnd() : nullptr;
    // A failed assertion leaves Start at once, before the hook is installed.
    ASSERT_NE(form_, nullptr) << "no window was made";
    // Children in z-order, which is creation order and so tab order.
    controls_.clear();
    for (HWND child = ::GetWindow(form_, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      controls_.push_back(child);
    }
    // Handle relies on fixed positions in this list: two edits and then the button. A change to
    // the form's controls or their order must stop here, not drive the wrong one.
    ASSERT_EQ(controls_.size(), 3u);
    ASSERT_EQ(ClassOf(controls_[0]), L"Edit");
    ASSERT_EQ(ClassOf(controls_[1]), L"Edit");
    ASSERT_EQ(ClassOf(controls_[2]), L"Button");
    // Cleared before the hook goes in, so the counts start from zero after the form has been
    // built.
    notifications_.clear();
    active_driver = this;
    // The hook sees messages sent to this thread's windows before their window procedures do. As
    // it covers one thread of this process, it needs no module handle.
    hook_ =
        ::SetWindowsHookExW(WH_CALLWNDPROC, &WatchNotifications, nullptr, ::GetCurrentThreadId());
    // Shown and active, as the user finds it.
    for (int tries = 0; tries < 200 && ::GetForegroundWindow() != form_; ++tries) {
      ProcessEvents();
      ::Sleep(10);
    }
    // Injected keys go to the foreground window, so without this the later input would land in
    // some other program.
    EXPECT_EQ(::GetForegroundWindow(), form_) << "the window did not become the foreground window";
    ProcessEvents();
  }

  void Stop() override {
    // Removed before the form is deleted, so messages sent during destruction are not counted.
    if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    delete Frm_Zorvane;
    Frm_Zorvane = nullptr;
    form_ = nullptr;
    controls_.clear();
    ProcessEvents();
    last_box_.reset();
    active_driver = nullptr;
  }

  // Synthetic input reaches the queue a little later than SendInput returns;
  // events count as delivered once the queue has stayed empty for a while.
  void ProcessEvents() override {
    int idle_rounds = 0;
    // Three empty looks in a row, 5 ms apart, end the wait, and any message starts the count
    // again. The cap of 500 rounds keeps a steady stream of messages from holding the test for
    // ever.
    for (int round = 0; round < 500 && idle_rounds < 3; ++round) {
      vcl::win32::ProcessMessages();
      if (::GetQueueStatus(QS_ALLINPUT) == 0) {
        ++idle_rounds;
        ::Sleep(5);
      } else {
        idle_rounds = 0;
      }
    }
  }

  // Modifiers go down first and come up last, in reverse order, as a hand would do it. Shift+Enter
  // becomes Shift down, Enter down, Enter up, Shift up; leaving out a release would keep the key
  // held for later input.
  void PressKey(Key key, unsigned modifiers) override {
    std::vector<INPUT> inputs;
    const std::array<std::pair<unsigned, WORD>, 3> modifier_keys{
        {{kShift, VK_SHIFT}, {kControl, VK_CONTROL}, {kAlt, VK_MENU}}};
    for (const auto& [bit, virtual_key] : modifier_keys) {
      if ((modifiers & bit) != 0) inputs.push_back(KeyInput(virtual_key, false));
    }
    inputs.push_back(KeyInput(VirtualKey(key), false));
    inputs.push_back(KeyInput(VirtualKey(key), true));
    for (auto it = modifier_keys.rbegin(); it != modifier_keys.rend(); ++it) {
      if ((modifiers & it->first) != 0) inputs.push_back(KeyInput(it->second, true));
    }
    WhileAnsweringBoxes([&] { Send(inputs); });
  }

  // With KEYEVENTF_UNICODE the scan code field carries a UTF-16 unit and the virtual key stays 0,
  // so the text does not depend on the keyboard layout. A character outside the basic plane goes
  // in as its two surrogates, one after the other.
  void TypeText(std::u16string_view text) override {
    std::vector<INPUT> inputs;
    for (char16_t unit : text) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = unit;
      input.ki.dwFlags = KEYEVENTF_UNICODE;
      inputs.push_back(input);
      input.ki.dwFlags |= KEYEVENTF_KEYUP;
      inputs.push_back(input);
    }
    WhileAnsweringBoxes([&] { Send(inputs); });
  }

  void Click(Control control) override {
    RECT rect;
    ::GetWindowRect(Handle(control), &rect);
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    const int screen_width = ::GetSystemMetrics(SM_CXSCREEN);
    const int screen_height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Absolute coordinates run from 0 to 65535 across the primary screen.
    input.mi.dx = static_cast<LONG>((x * 65535 + screen_width / 2) / (screen_width - 1));
    // Half the screen size is added to round to the nearest step. On a screen 1080 high, y = 0
    // gives 540 / 1079 = 0 and y = 1079 gives exactly 65535.
    input.mi.dy = static_cast<LONG>((y * 65535 + screen_height / 2) / (screen_height - 1));
    // Three copies at the same point: move there, press, release.
    std::vector<INPUT> inputs(3, input);
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    WhileAnsweringBoxes([&] { Send(inputs); });
  }

  Control Focused() override {
    // Input already sent may still be about to move the focus.
    ProcessEvents();
    // GetFocus knows only the calling thread's windows; it gives null when another thread's window
    // has the focus.
    const HWND focus = ::GetFocus();
    if (focus == nullptr) return Control::kNone;
    for (Control control : {Control::kTntMemo1, Control::kTntMemo2, Control::kButton1}) {
      if (focus == Handle(control)) return control;
    }
    return Control::kOther;
  }

  Rect Geometry(Control control) override {
    RECT rect;
    ::GetWindowRect(Handle(control), &rect);
    ::MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&rect), 2);
    // The two corners were mapped from screen to client coordinates as two points, so the size is
    // still their difference.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  }

  Size ClientSize() override {
    RECT rect;
    ::GetClientRect(form_, &rect);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return {rect.right, rect.bottom};
  }

  bool ResizableByEdges() override {
    // The style, and what the window answers for a point on its left edge.
    RECT rect;
    ::GetWindowRect(form_, &rect);
    // Half-way down the edge, the point is clear of the corners, which answer with codes of their
    // own.
    const LRESULT hit =
        ::SendMessageW(form_, WM_NCHITTEST, 0, MAKELPARAM(rect.left, (rect.top + rect.bottom) / 2));
    return (::GetWindowLongW(form_, GWL_STYLE) & WS_THICKFRAME) != 0 || hit == HTLEFT;
  }

  bool HasMaximizeBox() override {
    return (::GetWindowLongW(form_, GWL_STYLE) & WS_MAXIMIZEBOX) != 0;
  }

  std::u16string WindowCaption() override { return WindowText(form_); }

  bool WindowVisible() override { return form_ != nullptr && ::IsWindowVisible(form_) != 0; }

  bool Maximize() override {
    ::SendMessageW(form_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ProcessEvents();
    return ::IsZoomed(form_) != 0;
  }

  // As a screen reader asks: the control's client object, through oleacc.
  std::pair<std::u16string, std::u16string> AccessibleText(Control control) override {
    IAccessible* accessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(Handle(control), static_cast<DWORD>(OBJID_CLIENT),
                                            IID_IAccessible,
                                            reinterpret_cast<void**>(&accessible)))) {
      return {};
    }
    VARIANT self;
    ::VariantInit(&self);
    self.vt = VT_I4;
    // Asks about the control itself, not one of the elements inside it.
    self.lVal = CHILDID_SELF;
    // Takes over a string from the accessibility object: copies it by its stored length and frees
    // it, as the caller must. Null, which is also the starting value of both strings, gives an
    // empty result.
    auto take = [](BSTR text) {
      std::u16string result;
      if (text != nullptr) {
        result.assign(reinterpret_cast<const char16_t*>(text), ::SysStringLen(text));
        ::SysFreeString(text);
      }
      return result;
    };
    BSTR name = nullptr;
    BSTR description = nullptr;
    accessible->get_accName(self, &name);
    accessible->get_accDescription(self, &description);
    // The strings belong to the caller, so they may still be read after the object is released.
    accessible->Release();
    return {take(name), take(description)};
  }

  std::vector<Size> WindowIconSizes() override {
    std::vector<Size> sizes;
    for (int which : {ICON_SMALL, ICON_BIG}) {
      const auto icon =
          reinterpret_cast<HICON>(::SendMessageW(form_, WM_GETICON, static_cast<WPARAM>(which), 0));
      ICONINFO info{};
      // A window without an icon of this kind answers null and adds no size.
      if (icon == nullptr || !::GetIconInfo(icon, &info)) continue;
      BITMAP bitmap{};
      ::GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
      // An icon without a colour bitmap keeps two masks stacked in one bitmap, so its height is
      // halved: 64 rows mean a 32-pixel icon.
      sizes.push_back(
          {bitmap.bmWidth, info.hbmColor != nullptr ? bitmap.bmHeight : bitmap.bmHeight / 2});
      // GetIconInfo makes new bitmaps for the caller, which would leak if they were not deleted;
      // the icon itself stays the window's.
      if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
      if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
    }
    return sizes;
  }

  bool FillsWorkArea() override {
    RECT window;
    RECT work;
    ::GetWindowRect(form_, &window);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // A maximised window's borders lie outside the work area.
    return window.left <= work.left && window.top <= work.top && window.right >= work.right &&
           window.bottom >= work.bottom;
  }

  std::u16string NativeText(Control control) override { return WindowText(Handle(control)); }

  int CaretPosition(Control memo) override {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(Handle(memo), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    // The end of the selection; with nothing selected it equals the start and is the caret.
    return static_cast<int>(end);
  }

  int ChangeNotifications(Control memo) override { return notifications_[Handle(memo)]; }

  void Undo(Control memo) override {
    ::SendMessageW(Handle(memo), EM_UNDO, 0, 0);
    ProcessEvents();
  }

  bool BusyCursorShown() override {
    // The system's wait cursor is a shared handle, so comparing handles is enough.
    return ::GetCursor() == ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
  }

  std::optional<MessageBoxSeen> TakeLastMessageBox() override {
    return std::exchange(last_box_, std::nullopt);
  }

 private:
  // TntMemo2 comes first in the children's order and TntMemo1 second, the reverse of their
  // numbers. at() throws when the list is empty, as it is before Start and after Stop; values that
  // name no control give null.
  HWND Handle(Control control) const {
    switch (control) {
      case Control::kTntMemo2:
        return controls_.at(0);
      case Control::kTntMemo1:
        return controls_.at(1);
      case Control::kButton1:
        return controls_.at(2);
      default:
        return nullptr;
    }
  }

  // The memos report changes to their parent with EN_CHANGE.
  static LRESULT CALLBACK WatchNotifications(int code, WPARAM wparam, LPARAM lparam) {
    // A negative code must be passed on untouched, and HC_ACTION is the one value handled here.
    if (code == HC_ACTION && active_driver != nullptr) {
      const auto* message = reinterpret_cast<const CWPSTRUCT*>(lparam);
      // In WM_COMMAND the high word of wParam is the notification code and lParam the control's
      // handle, the same key ChangeNotifications looks up.
      if (message->message == WM_COMMAND && HIWORD(message->wParam) == EN_CHANGE) {
        ++active_driver->notifications_[reinterpret_cast<HWND>(message->lParam)];
      }
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
  }

  // The error box is modal and runs its own loop inside the action; a thread
  // timer, which that loop dispatches, reads it and presses its OK button.
  template <class Action>
  void WhileAnsweringBoxes(Action action) {
    // Without a window the system ignores the given id and returns a new one, which KillTimer
    // needs later.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, &AnswerBox);
    action();
    // SendInput only queues the input. It is handled here, and a box it opens appears here, so the
    // timer must still be running.
    ProcessEvents();
    ::KillTimer(nullptr, timer);
  }

  static BOOL CALLBACK FindBox(HWND hwnd, LPARAM found) {
    // #32770 is the system's class for dialogs, message boxes included. Returning FALSE ends the
    // search at the first visible one.
    if (ClassOf(hwnd) == L"#32770" && ::IsWindowVisible(hwnd)) {
      *reinterpret_cast<HWND*>(found) = hwnd;
      return FALSE;
    }
    return TRUE;
  }

  static void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    // Most ticks find no box; a later one tries again.
    if (box == nullptr || active_driver == nullptr) return;
    MessageBoxSeen seen;
    seen.caption = WindowText(box);
    int buttons = 0;
    HWND ok = nullptr;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
      if (!::IsWindowVisible(child)) continue;
      const std::wstring name = ClassOf(child);
      if (name == L"Button") {
        ++buttons;
        // Found by its control id, since the label depends on the system's language.
        if (::GetDlgCtrlID(child) == IDOK) ok = child;
      } else if (name == L"Static") {
        // The icon and the message are both Static controls. One that returns an icon handle is
        // the icon; otherwise its text, if it has any, is the message.
        const auto icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0));
        if (icon != nullptr) {
          seen.icon = IconKind(icon);
        } else if (!WindowText(child).empty()) {
          seen.text = WindowText(child);
        }
      }
    }
    seen.only_ok_button = buttons == 1 && ok != nullptr;
    // Read before the box is answered, while the cursor shown with it is still in place.
    seen.busy_cursor = active_driver->BusyCursorShown();
    // Stored before the command below, which ends the box's loop and lets the program go on. A box
    // without an OK button is sent IDCANCEL instead. If one action opens several boxes, the last
    // one stays.
    active_driver->last_box_ = seen;
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(ok != nullptr ? IDOK : IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ok));
  }

  HWND form_ = nullptr;
  // In the children's z-order as Start found them; Handle depends on that order.
  std::vector<HWND> controls_;
  HHOOK hook_ = nullptr;
  std::map<HWND, int> notifications_;
  std::optional<MessageBoxSeen> last_box_;
};

}  // namespace

std::unique_ptr<Driver> CreateDriver() { return std::make_unique<Win32Driver>(); }

}  // namespace app_test
