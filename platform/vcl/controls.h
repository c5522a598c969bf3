// SPDX-License-Identifier: GPL-3.0-or-later
// Controls that own a native window of the back end.
#pragma once

#include <memory>
#include <string_view>

#include "classes.h"
#include "rtl/strings.h"
#include "vcl/backend.h"

namespace vcl {

class TWinControl : public TComponent {
 public:
  using TComponent::TComponent;

  void SetFocus();
  bool Focused() const;

  // What a screen reader says for the control: a short name and what it is
  // for. Reads like a field; a change reaches the native control at once, and
  // what is set before the control's window exists reaches it when it is made.
  class AccessibleTextProperty {
   public:
    explicit AccessibleTextProperty(TWinControl& control) : control_(control) {}
    AccessibleTextProperty(const AccessibleTextProperty&) = delete;
    operator rtl::WideString() const { return text_; }  // NOLINT(google-explicit-constructor)
    AccessibleTextProperty& operator=(std::u16string_view text);

   private:
    friend class TWinControl;
    TWinControl& control_;
    rtl::WideString text_;
  };
  AccessibleTextProperty AccessibleName{*this};
  AccessibleTextProperty AccessibleDescription{*this};

 protected:
  backend::ControlPeer* peer() const { return peer_.get(); }
  void AttachPeer(std::unique_ptr<backend::ControlPeer> peer);

 private:
  void PassAccessibleText();

  std::unique_ptr<backend::ControlPeer> peer_;
};

// A push button; a narrow-text control.
class TButton : public TWinControl {
 public:
  using TWinControl::TWinControl;

  // As stored in the description; the native button shows it narrowed and
  // widened again with the default code page.
  rtl::WideString Caption;
  TNotifyEvent OnClick;

  // Runs OnClick with this button as Sender, as a press by the user does.
  void Click();

  void AttachPeer(std::unique_ptr<backend::ButtonPeer> peer);
};

// A multi-line edit whose whole text is read and written as UTF-16, lines
// separated by CR LF, with a final CR LF when the text ends with a line break.
class TTntMemo : public TWinControl {
 public:
  using TWinControl::TWinControl;

  // Reads like a field: `rtl::WideString s = Memo->Text;` and `Memo->Text = s;`.
  class TextProperty {
   public:
    explicit TextProperty(TTntMemo& memo) : memo_(memo) {}
    TextProperty(const TextProperty&) = delete;
    operator rtl::WideString() const;  // NOLINT(google-explicit-constructor)
    // Writing the text the memo already holds does nothing at all: no write, no
    // change notification, caret and undo kept.
    TextProperty& operator=(std::u16string_view text);

   private:
    TTntMemo& memo_;
  };
  TextProperty Text{*this};

  void AttachPeer(std::unique_ptr<backend::MemoPeer> peer);

 private:
  backend::MemoPeer& memo_peer() const;
};

}  // namespace vcl
