// The allocation operators of the host's file classes: file objects live in blocks of their own heap.
#pragma once

#include "tessarin/Export.h"

namespace kelvo::zub {

class TESSARIN_API ZubFile {
public:
    // Returns a block of at least size bytes; never null: raises when it cannot allocate.
    static void* operator new(unsigned long size);
    // Releases a block from operator new; null is ignored. Never raises.
    static void operator delete(void* block) noexcept;
};

}  // namespace kelvo::zub
