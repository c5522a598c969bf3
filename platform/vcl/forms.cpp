// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms.h"

#include <algorithm>

#include "application.h"
#include "form_plan.h"
#include "resource_strings.h"

namespace vcl {
namespace {

// Set before the control's window exists, so that the window has its texts
// from the start and a screen reader never meets it unnamed.
void SetAccessibleText(TWinControl& control, const ControlPlan& plan) {
  if (!plan.accessible_name.empty()) {
    control.AccessibleName = LoadResString(plan.accessible_name);
  }
  if (!plan.accessible_description.empty()) {
    control.AccessibleDescription = LoadResString(plan.accessible_description);
  }
}

}  // namespace

TForm::TForm(TComponent* Owner) : TComponent(Owner) {}

// The order matters: the controls are destroyed while their window still exists, and the
// application hears of the form's end only once both are gone.
TForm::~TForm() {
  // The controls go first, then the window that holds them.
  DestroyComponents();
  peer_.reset();
  Application->FormDestroyed(this);
}

// Keeps the address of the field, not its value, so that LoadDescription can write the new control
// into the derived form. Just one of the two pointers in a binding is set, and that tells which
// class of control the field takes.
void TForm::BindField(std::string_view name, TTntMemo*& field) {
  fields_.push_back({std::string(name), &field, nullptr});
}

void TForm::BindField(std::string_view name, TButton*& field) {
  fields_.push_back({std::string(name), nullptr, &field});
}

// Works in two passes over the plan. The first pairs control i with its binding in field_of[i] and
// throws on any mismatch; the second creates the controls and fills the fields. Fields and
// handlers must therefore be bound before this is called.
void TForm::LoadDescription(std::string_view text, std::string_view file_name) {
  const FormPlan plan = PlanForm(ParseDescription(text, file_name), file_name);
  if (plan.class_name != ClassName()) {
    throw DescriptionError(file_name, 1, plan.name,
                           "describes a " + plan.class_name + ", not a " + ClassName());
  }
  // A second load would create another set of controls and overwrite the fields that point to the
  // first.
  if (peer_) throw DescriptionError(file_name, 1, plan.name, "form is already loaded");

  // Match every control with a field of the same class and every field with a control.
  std::vector<const FieldBinding*> field_of(plan.controls.size(), nullptr);
  for (std::size_t i = 0; i < plan.controls.size(); ++i) {
    const ControlPlan& control = plan.controls[i];
    auto found = std::find_if(fields_.begin(), fields_.end(),
                              [&](const FieldBinding& f) { return f.name == control.name; });
    if (found == fields_.end()) {
      throw DescriptionError(file_name, control.line, control.name,
                             "no field of " + ClassName() + " is bound to this name");
    }
    const bool is_memo = control.kind == ControlPlan::Kind::kMemo;
    if ((is_memo && found->memo == nullptr) || (!is_memo && found->button == nullptr)) {
      throw DescriptionError(file_name, control.line, control.name,
                             "the field bound to this name is not a " + control.class_name);
    }
    // The second pass dereferences the result of the same lookup without a test, and relies on
    // this check.
    if (!control.on_click.empty() && events_.find(control.on_click) == events_.end()) {
      throw DescriptionError(file_name, control.on_click_line, control.name + ".OnClick",
                             "no handler " + control.on_click + " is bound");
    }
    // The pointer stays valid because nothing is added to fields_ while this method runs.
    field_of[i] = &*found;
  }
  // The loop above misses a field without a control. With Memo1 and Memo2 bound and only Memo1
  // described, it passes, and this one throws for Memo2 rather than leave that pointer unset.
  for (const FieldBinding& field : fields_) {
    if (std::none_of(plan.controls.begin(), plan.controls.end(),
                     [&](const ControlPlan& c) { return c.name == field.name; })) {
      throw DescriptionError(file_name, 1, field.name,
                             "the description has no control of this name");
    }
  }

  Name = plan.name;
  // Needed before the loop, since each control's peer is made by the form's peer.
  peer_ = Application->Peer().CreateForm(plan.spec);
  for (std::size_t i = 0; i < plan.controls.size(); ++i) {
    const ControlPlan& control = plan.controls[i];
    if (control.kind == ControlPlan::Kind::kMemo) {
      // The form is the owner, so the field gets a plain pointer that it must not delete.
      auto* memo = new TTntMemo(this);
      memo->Name = control.name;
      SetAccessibleText(*memo, control);
      memo->AttachPeer(
          peer_->CreateMemo({control.name, control.bounds, control.font, control.initial_text}));
      *field_of[i]->memo = memo;
    } else {
      auto* button = new TButton(this);
      button->Name = control.name;
      SetAccessibleText(*button, control);
      button->Caption = control.caption;
      if (!control.on_click.empty()) button->OnClick = events_.find(control.on_click)->second;
      // A narrow-text control: the caption becomes default code page text here.
      button->AttachPeer(peer_->CreateButton(
          {control.name, control.bounds, control.font, rtl::WideToNarrow(control.caption)}));
      *field_of[i]->button = button;
    }
  }
  // Comes last, so that the window appears with its controls in place.
  if (plan.visible) Show();
}

void TForm::Show() {
  if (peer_) peer_->Show();
}

}  // namespace vcl
