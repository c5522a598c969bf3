// SPDX-License-Identifier: GPL-3.0-or-later
// What the window behaviours need from a windowing system: act as the user
// does, and look at the native controls. One driver per back end; the
// behaviours (behaviours.cpp) use nothing else of the back end.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app_test {

enum class Control { kNone, kTntMemo1, kTntMemo2, kButton1, kOther };

enum class Key { kTab, kEnter, kSpace, kEscape, kBackspace, kEnd, kLetterA };

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

enum class BoxIcon { kNone, kError, kWarning, kInformation, kQuestion };

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A message box as it was shown.
struct MessageBoxSeen {
  std::u16string caption;
  std::u16string text;
  BoxIcon icon = BoxIcon::kNone;
  bool only_ok_button = false;
  bool busy_cursor = false;  // whether the busy cursor showed with it
};

class Driver {
 public:
  virtual ~Driver() = default;

  // Makes the default code page the given one for the conversions that follow
  // (936, 950, 1252); false when this driver cannot.
  virtual bool UseDefaultCodePage(unsigned code_page) = 0;

  // Starts the window as the program does: Application->Initialize() (once per
  // process), Application->CreateForm(Frm_Zorvane), then waits until it is shown
  // and active. Stop destroys it.
  virtual void Start() = 0;
  virtual void Stop() = 0;

  // Delivers pending events, so that everything sent so far has taken effect.
  virtual void ProcessEvents() = 0;

  // User input, to the control that has the focus. Any message box that appears
  // meanwhile is recorded (see LastMessageBox) and answered with its OK button.
  virtual void PressKey(Key key, unsigned modifiers = kNoModifier) = 0;
  virtual void TypeText(std::u16string_view text) = 0;
  // A left mouse click in the middle of the control.
  virtual void Click(Control control) = 0;

  virtual Control Focused() = 0;

  // The control's outer rectangle relative to the window's client area.
  virtual Rect Geometry(Control control) = 0;
  virtual Size ClientSize() = 0;
  // Whether the user can change the window's size by dragging its edges.
  virtual bool ResizableByEdges() = 0;
  // Whether the window asks for a maximise box in its title bar.
  virtual bool HasMaximizeBox() = 0;
  virtual std::u16string WindowCaption() = 0;
  virtual bool WindowVisible() = 0;
  // Maximises the window as its maximise box does; whether it is maximised then.
  virtual bool Maximize() = 0;
  // Whether the window covers the whole work area of its screen.
  virtual bool FillsWorkArea() = 0;
  // The sizes of the images the window offers as its icon.
  virtual std::vector<Size> WindowIconSizes() = 0;
  // The name and the description a screen reader is given for the control.
  virtual std::pair<std::u16string, std::u16string> AccessibleText(Control control) = 0;

  // What the native controls show: a memo's text with CR LF line breaks, the
  // button's caption.
  virtual std::u16string NativeText(Control control) = 0;
  // The caret position in a memo, in UTF-16 units from the start of its text
  // (CR LF counts as the memo counts it; only compared with itself).
  virtual int CaretPosition(Control memo) = 0;
  // The number of change notifications the native memo has sent since Start.
  virtual int ChangeNotifications(Control memo) = 0;
  // Undoes the last edit in a memo, as its undo command does.
  virtual void Undo(Control memo) = 0;

  // Whether the program shows the busy cursor now.
  virtual bool BusyCursorShown() = 0;

  // The last message box shown since the previous call, if any.
  virtual std::optional<MessageBoxSeen> TakeLastMessageBox() = 0;
};

// Each driver defines this once.
std::unique_ptr<Driver> CreateDriver();

}  // namespace app_test
