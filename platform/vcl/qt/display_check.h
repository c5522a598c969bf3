// SPDX-License-Identifier: GPL-3.0-or-later
// Whether Qt will find a display, checked before Qt would abort for want of one.
#pragma once

#include <string_view>

namespace vcl::qt {

// True when QT_QPA_PLATFORM chooses a platform, or the X server of DISPLAY or the
// compositor of WAYLAND_DISPLAY accepts a connection. An X display named on the
// command line (x11_display) stands in for DISPLAY and WAYLAND_DISPLAY.
bool DisplayReachable(std::string_view x11_display = {});

}  // namespace vcl::qt
