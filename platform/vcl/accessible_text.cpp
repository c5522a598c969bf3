// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible name and description of a control, kept by the class
// library and passed to the native control.
#include "controls.h"

namespace vcl {

TWinControl::AccessibleTextProperty& TWinControl::AccessibleTextProperty::operator=(
    std::u16string_view text) {
  text_ = rtl::WideString(text);
  control_.PassAccessibleText();
  return *this;
}

void TWinControl::AttachPeer(std::unique_ptr<backend::ControlPeer> peer) {
  peer_ = std::move(peer);
  PassAccessibleText();
}

void TWinControl::PassAccessibleText() {
  if (peer_ && (!AccessibleName.text_.empty() || !AccessibleDescription.text_.empty())) {
    peer_->SetAccessibleNameAndDescription(AccessibleName.text_, AccessibleDescription.text_);
  }
}

}  // namespace vcl
