// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_under_test.h"

#include <stdexcept>

namespace windows_test {
namespace {

// Launches the built program as a child process, finds its main window among the top-level windows
// and later ends the process. The constructor fills process_ and main_window_, which the other
// members rely on; a search that runs out of time leaves main_window_ null, so callers must test
// it. Search carries the process id into the enumeration callback and the window handle back out.
struct Search {
  DWORD process_id;
  HWND found;
};

BOOL CALLBACK FindMainForm(HWND hwnd, LPARAM lparam) {
  auto* search = reinterpret_cast<Search*>(lparam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(hwnd, &owner);
  wchar_t name[32] = {};
  ::GetClassNameW(hwnd, name, 32);
  // Both tests are needed: the class name alone could match another process's form, the process id
  // alone another window of this one.
  if (owner == search->process_id && std::wstring(name) == L"VclForm") {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

std::wstring ProgramPath() {
  // The build knows it as a host path; Wine maps the host's root to Z:.
  const std::string host = ZORVANE_PROGRAM_PATH;
  std::wstring path = L"Z:";
  for (char c : host) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

ChildProgram::ChildProgram(WORD show_state) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = show_state;
  // The quotes keep a path with spaces in one argument, and CreateProcessW needs a writable
  // buffer, hence a local string.
  std::wstring command_line = L"\"" + ProgramPath() + L"\"";
  if (::CreateProcessW(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process_) == 0) {
    throw std::runtime_error("the program could not be started");
  }
  ::WaitForInputIdle(process_.hProcess, 10000);
  Search search{process_.dwProcessId, nullptr};
  WaitFor([&] {
    ::EnumWindows(&FindMainForm, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr &&
           (::IsWindowVisible(search.found) != 0 || ::IsIconic(search.found) != 0);
  });
  main_window_ = search.found;
  // The loop applies the start-up show state before its first message; once
  // the window answers a sent message, that has happened.
  if (main_window_ != nullptr) {
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(main_window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
  }
}

ChildProgram::~ChildProgram() {
  if (Running()) {
    ::TerminateProcess(process_.hProcess, 1);
    ::WaitForSingleObject(process_.hProcess, 5000);
  }
  ::CloseHandle(process_.hThread);
  ::CloseHandle(process_.hProcess);
}

bool ChildProgram::Running() const {
  // A zero timeout only polls: the handle is signalled once the process has ended.
  return ::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD ChildProgram::CloseAndWait() {
  if (main_window_ != nullptr) ::PostMessageW(main_window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  ::WaitForSingleObject(process_.hProcess, 10000);
  // GetExitCodeProcess also reports STILL_ACTIVE for a process that has not ended.
  DWORD exit_code = STILL_ACTIVE;
  ::GetExitCodeProcess(process_.hProcess, &exit_code);
  return exit_code;
}

}  // namespace windows_test
