/*
 * Gives ZubFile objects their heap blocks through malloc and free. liveFileBlocks counts the
 * blocks handed out and not yet freed, and each allocation first calls fileBlockFaults.Pass().
 */
#include "tessarin/ZubFile.h"

#include <cstdlib>
#include <new>

#include "Faults.h"

namespace kelvo::zub {

void* ZubFile::operator new(unsigned long size) {
    tessarin::faults::fileBlockFaults.Pass();
    // A request for zero bytes still gets its own one-byte block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    ++tessarin::faults::liveFileBlocks;
    return block;
}

void ZubFile::operator delete(void* block) noexcept {
    if (block == nullptr) return;
    --tessarin::faults::liveFileBlocks;
    std::free(block);
}

}  // namespace kelvo::zub
