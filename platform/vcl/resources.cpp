// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace vcl {
namespace {

// A function-local list, so that registrations from any translation unit find
// it constructed whatever the order of static initialisation.
std::vector<const EmbeddedResource*>& Registry() {
  static std::vector<const EmbeddedResource*> registry;
  return registry;
}

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

ResourceRegistration::ResourceRegistration(const EmbeddedResource& resource) {
  Registry().push_back(&resource);
}

const EmbeddedResource* FindResource(std::string_view name) {
  for (const EmbeddedResource* resource : Registry()) {
    if (SameName(resource->name, name)) return resource;
  }
  return nullptr;
}

}  // namespace vcl
