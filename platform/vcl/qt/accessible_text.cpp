// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible_text.h"

#include "peers.h"

namespace vcl::qt {
namespace {

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void SetAccessibleText(QWidget& control, std::u16string_view name,
                       std::u16string_view description) {
  if (!name.empty()) control.setAccessibleName(ToQString(name));
  if (!description.empty()) {
    control.setAccessibleDescription(ToQString(description));
  }
}

// Here rather than beside the rest of each peer: one place says what the Qt
// controls tell a screen reader.
void MemoPeer::SetAccessibleNameAndDescription(std::u16string_view name,
                                               std::u16string_view description) {
  if (edit_) SetAccessibleText(*edit_, name, description);
}

void ButtonPeer::SetAccessibleNameAndDescription(std::u16string_view name,
                                                 std::u16string_view description) {
  if (button_) SetAccessibleText(*button_, name, description);
}

}  // namespace vcl::qt
