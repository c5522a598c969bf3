// SPDX-License-Identifier: GPL-3.0-or-later
// What a description says about a form and its controls, checked property by
// property before any window is made, so a broken description never gives a
// half-built window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "description.h"
#include "rtl/strings.h"
#include "vcl/backend.h"

namespace vcl {

struct ControlPlan {
  enum class Kind { kMemo, kButton };
  Kind kind = Kind::kMemo;
  std::string name;
  std::string class_name;  // TTntMemo, TButton
  int line = 0;
  int tab_order = 0;
  backend::Bounds bounds;
  backend::FontSpec font;
  std::u16string initial_text;  // memo: its lines, each followed by CR LF
  rtl::WideString caption;      // button
  std::string on_click;         // button: the handler's name, empty for none
  int on_click_line = 0;
  // What a screen reader is told, as stored (untranslated); empty for none.
  std::u16string accessible_name;
  std::u16string accessible_description;
};

struct FormPlan {
  std::string name;
  std::string class_name;
  backend::FormSpec spec;
  bool visible = false;
  std::vector<ControlPlan> controls;  // in tab order
};

// Throws DescriptionError naming `file_name`, the line and the property.
FormPlan PlanForm(const ObjectNode& root, std::string_view file_name);

}  // namespace vcl
