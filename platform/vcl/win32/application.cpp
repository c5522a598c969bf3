// SPDX-License-Identifier: GPL-3.0-or-later
#include "vcl/win32/application.h"

#include <stdexcept>
#include <string>

#include "vcl/win32/controls.h"
#include "vcl/win32/form.h"

namespace vcl::win32 {
namespace {

constexpr wchar_t kApplicationClass[] = L"VclApplication";

void ResetThreadLocale() { ::SetThreadLocale(::GetUserDefaultLCID()); }

// Escape in a multi-line edit that the dialog manager serves posts WM_CLOSE to
// its parent; in our memos it does nothing, so the key never reaches them.
bool IsEscapeForMemo(const MSG& message) {
  return (message.message == WM_KEYDOWN || message.message == WM_KEYUP ||
          message.message == WM_CHAR) &&
         message.wParam == VK_ESCAPE && Memo::IsMemoWindow(message.hwnd);
}

void Dispatch(MSG& message) {
  if (IsEscapeForMemo(message)) return;
  if (Form* form = Form::Containing(message.hwnd)) {
    // Tab is ours: the dialog manager of a window that is not a dialog moves
    // the focus itself, also for Ctrl+Tab, and selects an edit's whole text.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB) {
      ::SendMessageW(form->hwnd(), WM_NEXTDLGCTL, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
      return;
    }
    // The dialog manager turns Enter on the button into WM_COMMAND IDOK.
    if (::IsDialogMessageW(form->hwnd(), &message)) return;
  }
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace

void ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the loop that is to end.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Dispatch(message);
    BaseWindow::RethrowPending();
  }
}

ApplicationWindow::ApplicationWindow()
    : taskbar_created_(::RegisterWindowMessageW(L"TaskbarCreated")) {
  CreateNative({kApplicationClass, nullptr}, {0, WS_POPUP, L"", 0, 0, 0, 0});
  // A process's first ShowWindow may be given the show state it was started
  // with; it goes to this window, and the main form gets it deliberately later.
  ::ShowWindow(hwnd(), SW_HIDE);
}

ApplicationWindow::~ApplicationWindow() { DestroyNative(); }

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // WM_WININICHANGE is the same message as WM_SETTINGCHANGE.
  if (message == WM_SETTINGCHANGE || (taskbar_created_ != 0 && message == taskbar_created_)) {
    // The user's regional settings may have changed; conversions through the
    // thread's ANSI code page follow them from now on.
    ResetThreadLocale();
  }
  return DefaultHandling(message, wparam, lparam);
}

constexpr SIZE_T kReserve = SIZE_T{32} << 20;

Application::Application()
    : reserve_(::VirtualAlloc(nullptr, kReserve, MEM_RESERVE, PAGE_NOACCESS)) {}

Application::~Application() {
  if (icon_ != nullptr) ::DestroyIcon(icon_);
  if (small_icon_ != nullptr) ::DestroyIcon(small_icon_);
  if (reserve_ != nullptr) ::VirtualFree(reserve_, 0, MEM_RELEASE);
}

std::u16string Application::ExecutablePath() const {
  std::u16string path(MAX_PATH, u'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, Wide(path.data()), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void Application::SetTitle(std::u16string_view title) {
  const std::u16string terminated = Terminated(title);
  ::SetWindowTextW(window_.hwnd(), Wide(terminated.c_str()));
}

namespace {

// The icon's image closest to the size in `width_metric`, from the ICO.
HICON LoadIconOfSize(const std::string& name, int width_metric, int height_metric) {
  return static_cast<HICON>(::LoadImageA(::GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON,
                                         ::GetSystemMetrics(width_metric),
                                         ::GetSystemMetrics(height_metric), 0));
}

}  // namespace

void Application::LoadIcon(std::string_view resource_name) {
  const std::string name(resource_name);
  HICON icon = LoadIconOfSize(name, SM_CXICON, SM_CYICON);
  if (icon == nullptr) return;
  HICON small_icon = LoadIconOfSize(name, SM_CXSMICON, SM_CYSMICON);
  if (icon_ != nullptr) ::DestroyIcon(icon_);
  if (small_icon_ != nullptr) ::DestroyIcon(small_icon_);
  icon_ = icon;
  small_icon_ = small_icon;
  ::SendMessageW(window_.hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  ::SendMessageW(window_.hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
}

// The user interface language, as "zh_TW", then its language alone.
std::vector<std::string> Application::UiLanguages() const {
  const LCID locale = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  char language[9] = {};
  char country[9] = {};
  if (::GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, language, sizeof language) == 0) return {};
  std::vector<std::string> languages;
  if (::GetLocaleInfoA(locale, LOCALE_SISO3166CTRYNAME, country, sizeof country) != 0) {
    languages.push_back(std::string(language) + "_" + country);
  }
  languages.emplace_back(language);
  return languages;
}

std::unique_ptr<backend::FormPeer> Application::CreateForm(const backend::FormSpec& spec) {
  return std::make_unique<Form>(spec, icon_, small_icon_);
}

void Application::ApplyStartupShowState(Form& main_form) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  ::GetStartupInfoW(&startup);
  const WORD show =
      (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : WORD{SW_SHOWNORMAL};
  switch (show) {
    case SW_SHOWMAXIMIZED:
      main_form.Maximize();
      break;
    case SW_SHOWMINNOACTIVE:
      // The main form is the task-bar entry, so this minimises the application.
      main_form.MinimizeWithoutActivating();
      break;
    default:
      break;
  }
}

void Application::Run(backend::FormPeer& main_form) {
  auto* form = dynamic_cast<Form*>(&main_form);
  if (form == nullptr) throw std::logic_error("the main form is not a window of this back end");
  form->MakeMain();
  ApplyStartupShowState(*form);
  // Ends on WM_QUIT, which GetMessage takes from the queue, so a later loop
  // on this thread does not see it.
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    Dispatch(message);
    BaseWindow::RethrowPending();
  }
}

void Application::Terminate() { ::PostQuitMessage(0); }

// No message is handled while the work runs, so no WM_SETCURSOR puts the
// window's own cursor back before the work is done.
void Application::SetBusyCursor(bool busy) {
  if (busy) {
    cursor_before_busy_ = ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
  } else {
    ::SetCursor(cursor_before_busy_);
  }
}

void Application::ShowErrorBox(std::u16string_view caption, std::u16string_view text) {
  const std::u16string terminated_caption = Terminated(caption);
  const std::u16string terminated_text = Terminated(text);
  if (reserve_ != nullptr) ::VirtualFree(reserve_, 0, MEM_RELEASE);
  ::MessageBoxW(::GetActiveWindow(), Wide(terminated_text.c_str()),
                Wide(terminated_caption.c_str()), MB_ICONERROR | MB_OK);
  reserve_ = ::VirtualAlloc(nullptr, kReserve, MEM_RESERVE, PAGE_NOACCESS);
}

}  // namespace vcl::win32

namespace vcl::backend {

// The Windows program takes no arguments; what it was started with is ignored.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(int, char**) {
  return std::make_unique<win32::Application>();
}

}  // namespace vcl::backend
