// Hooks for tests of code that runs on top of LCMapStringA.
#pragma once

namespace nls::testing {

// While the Traditional Chinese mapping is unavailable, LCMapStringA fails for
// it as for a locale the system lacks: it returns 0, writes nothing and
// reports ERROR_INVALID_PARAMETER. The mapping starts out available.
void SetTraditionalMappingAvailable(bool available);

}  // namespace nls::testing
