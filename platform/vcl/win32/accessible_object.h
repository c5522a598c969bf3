// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of a control: the system's own accessible
// object of the window, with the name and description the program gave it.
// Written here because Wine's IAccPropServices does not take them.
#pragma once

#include <optional>
#include <string>

#include "vcl/win32/windows_api.h"

namespace vcl::win32 {

// The answer to WM_GETOBJECT for the control's client object when the
// program gave it a name or a description; nothing where the window's own
// answer stands (another object, no texts, or no memory for one).
std::optional<LRESULT> AnswerGetObject(HWND hwnd, WPARAM wparam, LPARAM lparam,
                                       const std::u16string& name,
                                       const std::u16string& description);

}  // namespace vcl::win32
