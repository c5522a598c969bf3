// SPDX-License-Identifier: GPL-3.0-or-later
// Files built into the program: the form descriptions and, where the platform
// has no resource section of its own, the application icon. A generated source
// file registers each of them (see embed_resources.cmake).
#pragma once

#include <cstddef>
#include <string_view>

namespace vcl {

struct EmbeddedResource {
  std::string_view name;  // e.g. "TFRM_ZORVANE", "MAINICON"
  std::string_view file;  // the file it was built from, for messages
  std::string_view bytes;
};

// Adds a resource to the program's list; made by the generated sources at start-up.
class ResourceRegistration {
 public:
  explicit ResourceRegistration(const EmbeddedResource& resource);
};

// nullptr when no resource of that name (compared without regard to case) is built in.
const EmbeddedResource* FindResource(std::string_view name);

}  // namespace vcl
