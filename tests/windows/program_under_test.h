// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, started as a child process the way a shell starts it.
#pragma once

#include <string>

#include "vcl/win32/windows_api.h"

namespace windows_test {

// zorvane.exe of this build, as a Windows path.
std::wstring ProgramPath();

class ChildProgram {
 public:
  // Starts the program with the given show state in its STARTUPINFO and waits
  // until its main window exists and has taken its first state.
  explicit ChildProgram(WORD show_state);
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;
  // Ends the program if it still runs.
  ~ChildProgram();

  HWND main_window() const { return main_window_; }
  // Closes the main window as its close box does and waits for the process to
  // end; returns its exit code, or STILL_ACTIVE when it did not end in time.
  DWORD CloseAndWait();
  bool Running() const;

 private:
  PROCESS_INFORMATION process_{};
  HWND main_window_ = nullptr;
};

// Waits until `condition()` holds, up to `milliseconds`, and says whether it did.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds = 10000) {
  for (int waited = 0; waited < milliseconds; waited += 10) {
    if (condition()) return true;
    ::Sleep(10);
  }
  return condition();
}

}  // namespace windows_test
