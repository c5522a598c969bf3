// Whether a test has withdrawn the Traditional Chinese mapping.
#pragma once

namespace nls::detail {

bool IsTraditionalMappingAvailable();

}  // namespace nls::detail
