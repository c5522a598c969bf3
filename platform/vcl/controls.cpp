// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <stdexcept>

#include "application.h"

namespace vcl {

// Passes calls on a control to its native peer and routes the peer's callbacks through
// Application->DispatchEvent. Before AttachPeer has run, SetFocus does nothing and Focused is
// false, while reading or writing the memo's text throws.
void TWinControl::SetFocus() {
  if (peer_) peer_->SetFocus();
}

bool TWinControl::Focused() const { return peer_ && peer_->Focused(); }

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TButton::AttachPeer(std::unique_ptr<backend::ButtonPeer> peer) {
  // Errors raised by the handler get the standard handling; the program goes on.
  peer->on_click = [this] { Application->DispatchEvent([this] { Click(); }); };
  // The callback is set before this line because the move leaves `peer` empty.
  TWinControl::AttachPeer(std::move(peer));
}

void TTntMemo::AttachPeer(std::unique_ptr<backend::MemoPeer> peer) {
  peer->run_edit = [](const std::function<void()>& edit) { Application->DispatchEvent(edit); };
  TWinControl::AttachPeer(std::move(peer));
}

backend::MemoPeer& TTntMemo::memo_peer() const {
  if (peer() == nullptr) throw std::logic_error("TTntMemo used before its window exists");
  // The downcast relies on this class's AttachPeer taking a MemoPeer and nothing wider.
  return static_cast<backend::MemoPeer&>(*peer());
}

TTntMemo::TextProperty::operator rtl::WideString() const { return memo_.memo_peer().GetText(); }

TTntMemo::TextProperty& TTntMemo::TextProperty::operator=(std::u16string_view text) {
  backend::MemoPeer& peer = memo_.memo_peer();
  if (!peer.HoldsText(text)) peer.SetText(text);
  return *this;
}

}  // namespace vcl
