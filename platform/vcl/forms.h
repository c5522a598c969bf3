// SPDX-License-Identifier: GPL-3.0-or-later
// Forms: top-level windows built from their stored description.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classes.h"
#include "controls.h"
#include "vcl/backend.h"

namespace vcl {

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  // Builds the window and its controls from a description and shows it when
  // it is stored as visible. Everything is checked before any window is made:
  // on a DescriptionError nothing has been created. The controls' accessible
  // texts are looked up in the user's language (LoadResString).
  void LoadDescription(std::string_view text, std::string_view file_name);

  void Show();
  bool Loaded() const { return peer_ != nullptr; }
  backend::FormPeer* Peer() const { return peer_.get(); }

 protected:
  // A derived form names its fields and handlers for the description loader,
  // which has no other way to find them in C++.
  void BindField(std::string_view name, TTntMemo*& field);
  void BindField(std::string_view name, TButton*& field);
  template <class Form>
  void BindEvent(std::string_view name, Form* form, void (Form::*handler)(TObject*)) {
    events_[std::string(name)] = [form, handler](TObject* Sender) { (form->*handler)(Sender); };
  }

 private:
  struct FieldBinding {
    std::string name;
    TTntMemo** memo = nullptr;
    TButton** button = nullptr;
  };
  std::vector<FieldBinding> fields_;
  std::map<std::string, TNotifyEvent, std::less<>> events_;
  std::unique_ptr<backend::FormPeer> peer_;
};

}  // namespace vcl
