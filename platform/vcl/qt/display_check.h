// Whether Qt will find a display, checked before Qt would abort for want of one.
#pragma once

namespace vcl::qt {

// True when QT_QPA_PLATFORM chooses a platform, or the X server of DISPLAY or the
// compositor of WAYLAND_DISPLAY accepts a connection.
bool DisplayReachable();

}  // namespace vcl::qt
