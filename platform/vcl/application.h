// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the back end, the title, the main form, the message
// loop and the standard handling of errors raised in event handlers.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "classes.h"
#include "forms.h"
#include "resources.h"
#include "rtl/strings.h"
#include "vcl/backend.h"

namespace vcl {

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Starts the back end with the program's command line, main's argc and
  // argv, takes the title from the executable's file name and loads the icon
  // "MAINICON". Without arguments: an empty command line.
  void Initialize(int argc, char* argv[]);
  void Initialize() { Initialize(0, nullptr); }
  // The same with a back end of the caller's choosing.
  void InitializeWith(std::unique_ptr<backend::ApplicationPeer> peer);

  // Makes a form owned by the application, builds it from the description
  // built in under its class name and shows it; the first one becomes the main
  // form. A broken description, or too little memory to build the window, is
  // reported and ends the program.
  template <class Form>
  void CreateForm(Form*& Reference) {
    try {
      Reference = new Form(this);
    } catch (const std::bad_alloc&) {
      CannotStart();
    }
    LoadForm(*Reference);
  }

  // Dispatches events until the main form closes, then shuts down.
  void Run();
  // Destroys the forms and then the back end, while the windowing system is
  // still there to destroy them with (not at exit). Initialize may run again.
  void Shutdown();
  void Terminate();

  // Runs an event handler under the busy cursor; an error it raises is shown
  // in the error box, after the cursor is back, and the program goes on.
  void DispatchEvent(const std::function<void()>& handler) noexcept;
  void ShowException(std::exception_ptr error);

  rtl::WideString Title;
  TForm* MainForm() const { return main_form_; }

  // For the class library's own parts.
  backend::ApplicationPeer& Peer();
  void FormDestroyed(TForm* form);

 private:
  void LoadForm(TForm& form);
  // Says in one line that memory is too short to start, and ends the program.
  [[noreturn]] void CannotStart();

  std::unique_ptr<backend::ApplicationPeer> peer_;
  TForm* main_form_ = nullptr;
};

extern TApplication* Application;

// "Out of memory" for std::bad_alloc, else the error's message widened with the
// default code page.
rtl::WideString ExceptionMessage(std::exception_ptr error);

// The file name without folders and without its extension.
rtl::WideString TitleFromExecutablePath(std::u16string_view path);

}  // namespace vcl
