// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_plan.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>

namespace vcl {
namespace {

// Checks a parsed form description against the supported classes and properties and builds a
// FormPlan from it, with defaults filled in and controls in tab order. PropertyReader looks
// properties up by name and marks them as taken; RejectRest then refuses what is left, so a
// supported property must be read even when its value is not kept. PlanForm reads the form first
// because PlanControl needs its font, and checks names and tab orders across the controls. A
// problem throws DescriptionError, so a plan is returned only when complete.
struct NamedValue {
  std::string_view name;
  std::int64_t value;
};

// As 64-bit values the colours with the top bit set stay positive, so they compare correctly with
// limits such as 0xFFFFFFFF and keep their bits when cast to uint32_t.
constexpr NamedValue kColours[] = {
    {"clBlack", 0x000000},       {"clWhite", 0xFFFFFF},           {"clBtnFace", 0x8000000F},
    {"clWindow", 0x80000005},    {"clWindowText", 0x80000008},    {"clBtnText", 0x80000012},
    {"clHighlight", 0x8000000D}, {"clHighlightText", 0x8000000E}, {"clGrayText", 0x80000011},
};

// A charset with no name here can still be given as a number from 0 to 255, which ReadFont allows.
constexpr NamedValue kCharsets[] = {
    {"ANSI_CHARSET", 0},          {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},
    {"SHIFTJIS_CHARSET", 128},    {"HANGEUL_CHARSET", 129}, {"GB2312_CHARSET", 134},
    {"CHINESEBIG5_CHARSET", 136}, {"OEM_CHARSET", 255},
};

// Reads the properties of one object, each once, with the line of each for messages.
class PropertyReader {
 public:
  // The map points into `node.properties`, so the node must outlive the reader and stay unchanged.
  // When a name comes twice, the error gives the line of the second.
  PropertyReader(const ObjectNode& node, std::string_view file) : node_(node), file_(file) {
    for (const Property& property : node.properties) {
      if (!by_name_.emplace(property.name, &property).second) {
        Fail(property, "property set twice");
      }
    }
  }

  [[noreturn]] void Fail(const Property& property, std::string_view problem) const {
    throw DescriptionError(file_, property.line, node_.name + "." + property.name, problem);
  }
  [[noreturn]] void FailObject(int line, std::string_view problem) const {
    throw DescriptionError(file_, line, node_.name, problem);
  }

  // Returns null for an absent property, which lets callers apply their default. The name is
  // marked as taken before its value is checked.
  const Property* Take(std::string_view name) {
    auto found = by_name_.find(std::string(name));
    if (found == by_name_.end()) return nullptr;
    taken_.insert(found->first);
    return found->second;
  }

  // Both limits are inclusive and must fit in int, or the cast at the end would change the value.
  // Absent gives nullopt; out of range throws.
  std::optional<int> Integer(std::string_view name, std::int64_t min, std::int64_t max) {
    const Property* property = Take(name);
    if (property == nullptr) return std::nullopt;
    if (property->value.kind != PropertyValue::Kind::kInteger)
      Fail(*property, "bad value: expected a number");
    if (property->value.integer < min || property->value.integer > max) {
      Fail(*property, "bad value: out of range");
    }
    return static_cast<int>(property->value.integer);
  }

  // The spelling is exact: `true` or 1 is refused, as is any value but True and False.
  std::optional<bool> Boolean(std::string_view name) {
    const Property* property = Take(name);
    if (property == nullptr) return std::nullopt;
    if (property->value.kind == PropertyValue::Kind::kIdentifier) {
      if (property->value.identifier == "True") return true;
      if (property->value.identifier == "False") return false;
    }
    Fail(*property, "bad value: expected True or False");
  }

  std::optional<std::u16string> String(std::string_view name) {
    const Property* property = Take(name);
    if (property == nullptr) return std::nullopt;
    if (property->value.kind != PropertyValue::Kind::kString)
      Fail(*property, "bad value: expected a string");
    return property->value.string;
  }

  // One of the identifiers allowed, or a number when `numbers_allowed`.
  std::optional<std::int64_t> Named(std::string_view name, std::span<const NamedValue> choices,
                                    bool numbers_allowed, std::int64_t max = 0) {
    const Property* property = Take(name);
    if (property == nullptr) return std::nullopt;
    const PropertyValue& value = property->value;
    // Identifiers must match a choice exactly. `max` limits only plain numbers, so with
    // `numbers_allowed` false a form must say bsSingle; writing 1 fails.
    if (value.kind == PropertyValue::Kind::kIdentifier) {
      for (const NamedValue& choice : choices) {
        if (choice.name == value.identifier) return choice.value;
      }
    } else if (numbers_allowed && value.kind == PropertyValue::Kind::kInteger &&
               value.integer >= 0 && value.integer <= max) {
      return value.integer;
    }
    // Unknown names, negative or too large numbers and values of other kinds all end here.
    Fail(*property, "bad value");
  }

  std::optional<std::string> Identifier(std::string_view name) {
    const Property* property = Take(name);
    if (property == nullptr) return std::nullopt;
    if (property->value.kind != PropertyValue::Kind::kIdentifier)
      Fail(*property, "bad value: expected a name");
    return property->value.identifier;
  }

  std::optional<std::vector<std::u16string>> StringList(std::string_view name) {
    const Property* property = Take(name);
    if (property == nullptr) return std::nullopt;
    if (property->value.kind != PropertyValue::Kind::kStringList) {
      Fail(*property, "bad value: expected a list of strings");
    }
    return property->value.list;
  }

  const Property* TakeEmptySet(std::string_view name) {
    const Property* property = Take(name);
    if (property == nullptr) return nullptr;
    // Bold, italic and the others are not drawn by either back end.
    if (property->value.kind != PropertyValue::Kind::kSet || !property->value.set.empty()) {
      Fail(*property, "bad value: only [] is supported");
    }
    return property;
  }

  // Every property must have been taken by now.
  void RejectRest() const {
    // Walks the node's own list rather than the sorted map, so the first unknown property in the
    // text is the one reported.
    for (const Property& property : node_.properties) {
      if (taken_.count(property.name) == 0) Fail(property, "unknown property");
    }
  }

 private:
  const ObjectNode& node_;
  std::string_view file_;
  std::map<std::string, const Property*> by_name_;
  std::set<std::string> taken_;
};

// The number for a border style becomes `fixed_single_border`; a style not listed here is refused.
constexpr NamedValue kBorderStyles[] = {{"bsSingle", 1}, {"bsSizeable", 0}};
constexpr NamedValue kPositions[] = {{"poDefault", 1}, {"poDesigned", 0}};

// Font.*: true when any was given.
bool ReadFont(PropertyReader& reader, backend::FontSpec& font) {
  // Fields that are not given keep what `font` held on entry: the form's font for a control, the
  // built-in default for the form itself.
  bool any = false;
  if (auto v = reader.Named("Font.Charset", kCharsets, true, 255)) {
    font.charset = static_cast<int>(*v);
    any = true;
  }
  if (auto v = reader.Named("Font.Color", kColours, true, 0xFFFFFFFF)) {
    font.color = static_cast<std::uint32_t>(*v);
    any = true;
  }
  if (auto v = reader.Integer("Font.Height", -1000, 1000)) {
    font.height = *v;
    any = true;
  }
  if (auto v = reader.String("Font.Name")) {
    font.name = *v;
    any = true;
  }
  // Font.Style = [] changes nothing in `font` but still counts as a given font, which matters for
  // the ParentFont default.
  if (reader.TakeEmptySet("Font.Style") != nullptr) any = true;
  return any;
}

// The class sets the kind and the default size, the properties then override the defaults, and
// those that belong to one kind are read last.
ControlPlan PlanControl(const ObjectNode& node, const backend::FontSpec& form_font,
                        std::string_view file) {
  ControlPlan plan;
  plan.name = node.name;
  plan.class_name = node.class_name;
  plan.line = node.line;
  PropertyReader reader(node, file);
  if (node.class_name == "TTntMemo") {
    plan.kind = ControlPlan::Kind::kMemo;
    plan.bounds = {0, 0, 185, 89};
  } else if (node.class_name == "TButton") {
    plan.kind = ControlPlan::Kind::kButton;
    plan.bounds = {0, 0, 75, 25};
  } else {
    reader.FailObject(node.line, "unknown class " + node.class_name);
  }
  if (!node.children.empty()) {
    reader.FailObject(node.children.front().line, node.class_name + " holds no objects");
  }
  if (auto v = reader.Integer("Left", -32768, 32767)) plan.bounds.left = *v;
  if (auto v = reader.Integer("Top", -32768, 32767)) plan.bounds.top = *v;
  if (auto v = reader.Integer("Width", 0, 32767)) plan.bounds.width = *v;
  if (auto v = reader.Integer("Height", 0, 32767)) plan.bounds.height = *v;
  // -1 marks a missing TabOrder and cannot clash with a stored one, whose range starts at 0;
  // PlanForm replaces it.
  plan.tab_order = reader.Integer("TabOrder", 0, 32767).value_or(-1);
  // Starting from the form's font means that Font.Height alone changes the height and keeps the
  // form's name, charset and colour.
  backend::FontSpec own_font = form_font;
  const bool font_given = ReadFont(reader, own_font);
  // A control uses its parent's font unless told otherwise; stored fonts come with ParentFont =
  // False.
  const bool parent_font = reader.Boolean("ParentFont").value_or(!font_given);
  // With ParentFont = True, any Font values are still checked but then dropped. With Font.Height
  // given and no ParentFont, the control's own font is used.
  plan.font = parent_font ? form_font : own_font;
  plan.accessible_name = reader.String("AccessibleName").value_or(u"");
  plan.accessible_description = reader.String("AccessibleDescription").value_or(u"");
  // A property of the other kind is not read here, so a Caption on a memo is reported as unknown
  // by RejectRest.
  if (plan.kind == ControlPlan::Kind::kMemo) {
    if (auto lines = reader.StringList("Lines.Strings")) {
      // The last line gets its CR LF too: the list 'a' 'b' becomes a, CR, LF, b, CR, LF. An empty
      // list gives an empty text.
      for (const std::u16string& line : *lines) {
        plan.initial_text += line;
        plan.initial_text += u"\r\n";
      }
    }
  } else {
    plan.caption = reader.String("Caption").value_or(u"");
    // Taken as a whole property because the plan keeps its line along with the handler's name.
    if (const Property* on_click = reader.Take("OnClick")) {
      if (on_click->value.kind != PropertyValue::Kind::kIdentifier) {
        reader.Fail(*on_click, "bad value: expected a method name");
      }
      plan.on_click = on_click->value.identifier;
      plan.on_click_line = on_click->line;
    }
  }
  // Has to follow every read above; a property read after it would already have been refused as
  // unknown.
  reader.RejectRest();
  return plan;
}

}  // namespace

FormPlan PlanForm(const ObjectNode& root, std::string_view file_name) {
  FormPlan plan;
  plan.name = root.name;
  plan.class_name = root.class_name;
  PropertyReader reader(root, file_name);
  backend::FormSpec& spec = plan.spec;
  spec.client_width = 320;
  spec.client_height = 240;
  spec.fixed_single_border = false;  // bsSizeable unless stored otherwise
  // Name, height, charset and colour, in the field order of FontSpec. ReadFont below replaces only
  // those the description gives.
  spec.font = {u"MS Sans Serif", -11, 1, 0x80000008};
  // Left, Top, Position, PixelsPerInch and TextHeight are checked, not kept:
  // the windowing system places every form (the description asks for poDefault,
  // and neither back end places a form at its design position), and no layout
  // is scaled from the density it was designed at.
  reader.Integer("Left", -32768, 32767);
  reader.Integer("Top", -32768, 32767);
  if (auto v = reader.Integer("ClientWidth", 1, 32767)) spec.client_width = *v;
  if (auto v = reader.Integer("ClientHeight", 1, 32767)) spec.client_height = *v;
  spec.caption = reader.String("Caption").value_or(u"");
  if (auto v = reader.Named("BorderStyle", kBorderStyles, false)) {
    spec.fixed_single_border = *v == 1;
  }
  reader.Named("Position", kPositions, false);
  if (auto v = reader.Named("Color", kColours, true, 0xFFFFFFFF)) {
    spec.color = static_cast<std::uint32_t>(*v);
  }
  // Must run before the controls are planned, since they inherit `spec.font`. The result is not
  // needed, as a form has no parent font to choose.
  ReadFont(reader, spec.font);
  reader.Integer("PixelsPerInch", 1, 10000);
  reader.Integer("TextHeight", 1, 10000);
  plan.visible = reader.Boolean("Visible").value_or(false);
  reader.RejectRest();

  // Starts with the form's own name, so no control can share it.
  std::set<std::string> names{root.name};
  for (const ObjectNode& child : root.children) {
    if (!names.insert(child.name).second) {
      throw DescriptionError(file_name, child.line, child.name, "name used twice");
    }
    plan.controls.push_back(PlanControl(child, spec.font, file_name));
  }
  // Creation order is the tab order unless TabOrder says otherwise; the values
  // given must be a permutation of 0..n-1 among the controls that give one.
  std::set<int> orders;
  for (std::size_t i = 0; i < plan.controls.size(); ++i) {
    ControlPlan& control = plan.controls[i];
    // The index filled in is checked like a stored value. With orders missing, 2, 1 the first
    // control gets 0 and all pass; with 0, missing, 1 the second gets 1 and the third is refused
    // as a duplicate.
    if (control.tab_order < 0) control.tab_order = static_cast<int>(i);
    // n different values below n, none negative by now, can only be 0 to n-1 each once.
    if (control.tab_order >= static_cast<int>(plan.controls.size()) ||
        !orders.insert(control.tab_order).second) {
      throw DescriptionError(file_name, control.line, control.name + ".TabOrder",
                             "bad value: tab orders must be 0 to n-1, each once");
    }
  }
  // Sorted only after the loop, because the index used for a missing TabOrder is the position in
  // the description. Back ends create controls in tab order.
  std::stable_sort(
      plan.controls.begin(), plan.controls.end(),
      [](const ControlPlan& a, const ControlPlan& b) { return a.tab_order < b.tab_order; });
  return plan;
}

}  // namespace vcl
