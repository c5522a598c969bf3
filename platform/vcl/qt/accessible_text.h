// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says for a control: the name and description that the
// program gave it through the class library.
#pragma once

#include <QWidget>
#include <string_view>

namespace vcl::qt {

// Gives the widget its accessible name and description; an empty text leaves
// Qt's own (a button's caption, say).
void SetAccessibleText(QWidget& control, std::u16string_view name, std::u16string_view description);

}  // namespace vcl::qt
