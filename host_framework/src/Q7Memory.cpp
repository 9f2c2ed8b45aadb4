#include "tessarin/Q7Memory.h"

#include <cstdlib>
#include <new>

#include "Faults.h"

namespace Q7Memory {

void* RTLCompatibleNewDelegate(unsigned long size) {
    tessarin::faults::allocationFaults.Pass();
    // malloc's blocks are aligned for any fundamental type; a zero-byte request still gets its own block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    ++tessarin::faults::liveBlocks;
    tessarin::faults::lastAllocatedBlock = block;
    tessarin::faults::lastAllocationSize = size;
    return block;
}

void RTLCompatibleDeleteDelegate(void* block) noexcept {
    // A plug-in never passes null; counted, so that tests can tell.
    if (block == nullptr) {
        ++tessarin::faults::nullReleases;
        return;
    }
    --tessarin::faults::liveBlocks;
    tessarin::faults::lastReleasedBlock = block;
    std::free(block);
}

}  // namespace Q7Memory
