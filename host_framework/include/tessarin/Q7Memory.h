// The host framework's heap: every block a plug-in allocates comes from here.
#pragma once

#include "tessarin/Export.h"

namespace Q7Memory {

// Returns a block of at least size bytes, aligned for any object; never null: raises when it cannot allocate.
TESSARIN_API void* RTLCompatibleNewDelegate(unsigned long size);
// Releases a block from RTLCompatibleNewDelegate; never raises. A plug-in never passes null: the stand-in ignores
// null and counts it (testing::NullReleases).
TESSARIN_API void RTLCompatibleDeleteDelegate(void* block) noexcept;

}  // namespace Q7Memory
