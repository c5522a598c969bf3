// SPDX-License-Identifier: GPL-3.0-or-later
// The application object's native side: the message loop, the start-up show
// state, the thread locale kept at the user's default, and the error box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vcl/backend.h"
#include "vcl/win32/base_window.h"

namespace vcl::win32 {

class Form;

// Dispatches the messages already queued for this thread as the loop does,
// and returns; a WM_QUIT is left in the queue.
void ProcessMessages();

// Hidden, and never the task-bar entry (the main form is): it carries the
// title and hears the broadcasts that are sent to every top-level window.
class ApplicationWindow final : public BaseWindow {
 public:
  ApplicationWindow();
  ~ApplicationWindow() override;

 private:
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) override;

  UINT taskbar_created_;
};

class Application final : public backend::ApplicationPeer {
 public:
  Application();
  ~Application() override;

  std::u16string ExecutablePath() const override;
  void SetTitle(std::u16string_view title) override;
  void LoadIcon(std::string_view resource_name) override;
  std::unique_ptr<backend::FormPeer> CreateForm(const backend::FormSpec& spec) override;
  void Run(backend::FormPeer& main_form) override;
  void Terminate() override;
  void ShowErrorBox(std::u16string_view caption, std::u16string_view text) override;
  void SetBusyCursor(bool busy) override;
  std::vector<std::string> UiLanguages() const override;

 private:
  void ApplyStartupShowState(Form& main_form);

  ApplicationWindow window_;
  HICON icon_ = nullptr;        // the system's icon size, for Alt+Tab and the task bar
  HICON small_icon_ = nullptr;  // the small size, for title bars
  HCURSOR cursor_before_busy_ = nullptr;
  // Address space held while the program runs and given up while the error
  // box is built and shown, so that the box can appear when memory has run
  // out (under Wine the display driver takes its memory from the same space).
  void* reserve_ = nullptr;
};

}  // namespace vcl::win32
