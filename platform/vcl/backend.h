// SPDX-License-Identifier: GPL-3.0-or-later
// The seam between the class library and a windowing system. The class library
// (everything in platform/vcl outside a back-end folder) holds the properties,
// the description loading, the event dispatch and the error handling; a back
// end (qt/ or win32/) only creates native windows and reports what the user did.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl::backend {

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct FontSpec {
  std::u16string name;
  int height = 0;                    // pixels; negative means character height, as Windows has it
  int charset = 1;                   // DEFAULT_CHARSET = 1, GB2312_CHARSET = 134, ...
  std::uint32_t color = 0x80000008;  // clWindowText
};

struct FormSpec {
  std::u16string caption;
  int client_width = 0;
  int client_height = 0;
  bool fixed_single_border = true;   // bsSingle: no sizing frame
  std::uint32_t color = 0x8000000F;  // clBtnFace
  FontSpec font;
};

struct MemoSpec {
  std::string name;
  Bounds bounds;
  FontSpec font;
  std::u16string initial_text;  // CR LF line breaks
};

struct ButtonSpec {
  std::string name;
  Bounds bounds;
  FontSpec font;
  std::string narrow_caption;  // already narrowed with the default code page
};

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  // The name and description a screen reader gives the control, where the
  // native control lets them be set; empty texts leave the native ones.
  virtual void SetAccessibleNameAndDescription(std::u16string_view name,
                                               std::u16string_view description) {
    (void)name;
    (void)description;
  }
};

class MemoPeer : public ControlPeer {
 public:
  // The whole text, UTF-16, lines separated by CR LF.
  virtual std::u16string GetText() const = 0;
  // Whether the whole text is `text` (CR LF line breaks), found without
  // copying the text out where the back end can.
  virtual bool HoldsText(std::u16string_view text) const = 0;
  // Replaces the whole text; the class library has already checked that it differs.
  virtual void SetText(std::u16string_view text) = 0;

  // Runs an edit the user asked of the control itself (a paste, a copy, a
  // cut) with the standard handling of errors, as an event handler is run:
  // one that runs out of memory shows the error box. Set by the class library.
  std::function<void(const std::function<void()>& edit)> run_edit;
};

class ButtonPeer : public ControlPeer {
 public:
  // Called on the window thread for every press: mouse click, Enter or Space.
  std::function<void()> on_click;
};

class FormPeer {
 public:
  virtual ~FormPeer() = default;
  // Controls are created in tab order.
  virtual std::unique_ptr<MemoPeer> CreateMemo(const MemoSpec& spec) = 0;
  virtual std::unique_ptr<ButtonPeer> CreateButton(const ButtonSpec& spec) = 0;
  // Shows the window; the first control in tab order gets the focus when none has it.
  virtual void Show() = 0;
  virtual void Close() = 0;
  // Called when the window closes; for the main form it ends the message loop.
  std::function<void()> on_close;
};

class ApplicationPeer {
 public:
  virtual ~ApplicationPeer() = default;
  // The full path of the running program's file, which the title is made from.
  virtual std::u16string ExecutablePath() const = 0;
  virtual void SetTitle(std::u16string_view title) = 0;
  // Loads the application icon from the program's own resources (here always
  // "MAINICON"); every form created later shows it.
  virtual void LoadIcon(std::string_view resource_name) = 0;
  virtual std::unique_ptr<FormPeer> CreateForm(const FormSpec& spec) = 0;
  // Dispatches events until the main form closes or Terminate is called.
  virtual void Run(FormPeer& main_form) = 0;
  virtual void Terminate() = 0;
  // The modal error box: error icon, one OK button.
  virtual void ShowErrorBox(std::u16string_view caption, std::u16string_view text) = 0;
  // The busy cursor over every window of the program until it is turned off
  // again, shown at once, before the work of a long click begins.
  virtual void SetBusyCursor(bool busy) { (void)busy; }
  // The languages the user prefers, first the most preferred, as language and
  // region ("zh_TW"), or language alone; none where the system does not say.
  virtual std::vector<std::string> UiLanguages() const { return {}; }
};

// Each back end defines this once, in a static library target named
// vcl_backend (platform/vcl/CMakeLists.txt links it into vcl). `argc` and
// `argv` are main's, which stay valid for the life of the program; a back end
// may take options of its windowing system from them.
std::unique_ptr<ApplicationPeer> CreateApplicationPeer(int argc, char** argv);

}  // namespace vcl::backend
