// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vcl::qt {
namespace {

// An unset variable and an empty one give the same result, so callers need only test for empty.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// `abstract`: the Linux abstract namespace, where X servers listen first.
bool Connects(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::size_t offset = abstract ? 1 : 0;
  // Leaves room for the leading zero byte of an abstract name or the final one of a file path; a
  // longer path counts as unreachable rather than being cut.
  if (path.size() + offset >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Abstract names are compared over their exact length, so no final zero may be counted; a file
  // path includes its own. For the 17 characters of "/tmp/.X11-unix/X0" both forms come to 2 + 17
  // + 1 = 20.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             path.size() + (abstract ? 0 : 1));
  // A socket file can outlast its server, so only an accepted connection counts.
  const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
  ::close(fd);
  return ok;
}

bool X11Reachable(const std::string& display) {
  const auto colon = display.rfind(':');
  if (colon == std::string::npos) return false;
  const std::string host = display.substr(0, colon);
  // A remote display (ssh forwarding, TCP): let Qt try it.
  if (!host.empty() && host != "unix") return true;
  std::string number = display.substr(colon + 1);
  // Drops the screen: ":1.0" gives "1.0", then "1", and so the socket X1. Without a dot the number
  // stays whole.
  number = number.substr(0, number.find('.'));
  if (number.empty()) return false;
  const std::string path = "/tmp/.X11-unix/X" + number;
  return Connects(path, true) || Connects(path, false);
}

bool WaylandReachable(const std::string& display) {
  // An absolute path stands alone; other names lie in XDG_RUNTIME_DIR. front() needs a name that
  // is not empty, which the caller checks.
  if (display.front() == '/') return Connects(display, false);
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  return !runtime.empty() && Connects(runtime + "/" + display, false);
}

}  // namespace

bool DisplayReachable(std::string_view x11_display) {
  if (!Environment("QT_QPA_PLATFORM").empty()) return true;
  if (!x11_display.empty()) return X11Reachable(std::string(x11_display));
  const std::string wayland = Environment("WAYLAND_DISPLAY");
  // A compositor that does not answer is no failure yet: DISPLAY is still tried.
  if (!wayland.empty() && WaylandReachable(wayland)) return true;
  const std::string x11 = Environment("DISPLAY");
  return !x11.empty() && X11Reachable(x11);
}

}  // namespace vcl::qt
