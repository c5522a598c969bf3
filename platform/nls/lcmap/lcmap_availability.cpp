#include "nls/lcmap_availability.h"

#include <atomic>

#include "nls/lcmap_testing.h"

namespace nls {
namespace {

// Process-wide, as a missing system service would be.
std::atomic<bool> mapping_available{true};

}  // namespace

bool detail::IsTraditionalMappingAvailable() {
  return mapping_available.load(std::memory_order_acquire);
}

void testing::SetTraditionalMappingAvailable(bool available) {
  mapping_available.store(available, std::memory_order_release);
}

}  // namespace nls
