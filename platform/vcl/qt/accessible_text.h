// What a screen reader says for each control of the window.
#pragma once

#include <QWidget>
#include <string_view>

namespace vcl::qt {

// Gives the control of that name its accessible name and description; the
// window's description has no such texts, and without them both boxes would
// be announced alike, as unnamed text fields. Other names are left alone.
void SetAccessibleText(QWidget& control, std::string_view control_name);

}  // namespace vcl::qt
